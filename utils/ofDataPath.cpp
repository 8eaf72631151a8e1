// The data folder: the program's own path from /proc/self/exe, the folders
// the build registered, and the root a sketch sets. Reads the file system
// at each call (stat), for loads only.
#include "utils/ofDataPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// Set before main by the sketch's code or by ofSetDataPathRoot; read from
// the thread that loads (the sketch's), so no lock.
std::string& userRoot() {
    static std::string root;
    return root;
}
std::string& sketchFolder() {
    static std::string folder;
    return folder;
}
std::string& runtimeFolder() {
    static std::string folder;
    return folder;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// data/ in the folder of the running program; data/ in the working folder
// when the program's path cannot be read.
std::string besideProgram() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "data/";
    std::string path(exe, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "data/";
}

}  // namespace

bool ofSetBuildDataFolders(const char* sketchData, const char* runtimeData) {
    if (sketchData != nullptr) sketchFolder() = sketchData;
    if (runtimeData != nullptr) runtimeFolder() = runtimeData;
    return true;
}

void ofSetDataPathRoot(const std::string& root) {
    userRoot() = root;
}

std::string ofGetDataPathRoot() {
    if (!userRoot().empty()) return withSlash(userRoot());
    std::string beside = besideProgram();
    if (isFolder(beside)) return beside;
    if (isFolder(sketchFolder())) return withSlash(sketchFolder());
    return beside;
}

std::string ofToDataPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string inSketch = ofGetDataPathRoot() + path;
    if (path.empty() || exists(inSketch)) return inSketch;
    if (!runtimeFolder().empty()) {
        std::string shipped = withSlash(runtimeFolder()) + path;
        if (exists(shipped)) return shipped;
    }
    // Sketches written before the data folder name files from the working folder.
    if (exists(path)) return path;
    return inSketch;
}
