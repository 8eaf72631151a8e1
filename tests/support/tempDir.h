// TempDir, a private folder for the files of one test, removed with the files
// it handed out. Header only; touches only that folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/rings-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        path = made == nullptr ? "/tmp" : made;
    }
    ~TempDir() {
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(path.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of `name` in the folder; the file goes with the folder.
    std::string file(const std::string& name) {
        files.push_back(path + "/" + name);
        return files.back();
    }
    // Writes the bytes as `name` and returns its path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string p = file(name);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::string path;
    std::vector<std::string> files;
};
