// Temporary-name-then-rename file writing, every system call checked so that a
// full disk or a vanished folder is reported, never half-written. Touches only
// the given path and its temporary.
#include "utils/ofAtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "utils/ofTempFiles.h"

std::string ofTempPathFor(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The pid keeps processes apart; the count keeps apart the files of one
    // process, also the same path written twice at once by two threads.
    static std::atomic<unsigned long> written(0);
    return dir + "." + base + "." + std::to_string(static_cast<long>(getpid())) + "." +
           std::to_string(written.fetch_add(1)) + ".tmp";
}

bool ofWriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error) {
    const std::string temp = ofTempPathFor(path);
    ofTrackedTemp tracked;
    tracked.track(temp);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            close(fd);
            unlink(temp.c_str());
            if (error) *error = "cannot write " + path + ": " + std::strerror(e);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Delayed allocation can report a full disk only here.
    if (close(fd) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        if (error) *error = "cannot write " + path + ": " + std::strerror(e);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        if (error) *error = "cannot rename to " + path + ": " + std::strerror(e);
        return false;
    }
    return true;
}
