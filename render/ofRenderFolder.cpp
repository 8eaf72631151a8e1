// Output folders: stat, mkdir, and the race between two renders that make
// the same folder at once. Touches the folder named.
#include "render/ofRenderFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ofRenderPrepareFolder(const std::string& dir, std::string* error) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) {
        // Another render may make it between the stat and the mkdir.
        if (mkdir(dir.c_str(), 0755) != 0 && !(errno == EEXIST && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
            *error = "cannot create folder " + dir + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        *error = dir + " is not a folder";
        return false;
    }
    if (access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write in " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
