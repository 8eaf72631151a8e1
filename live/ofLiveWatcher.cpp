// The source watcher: one inotify descriptor on the sketch's folders, read on
// the builder's thread. Editors save by writing in place or by renaming a new
// file over the old one; both are seen.
#include "live/ofLiveWatcher.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Watching and waiting share one descriptor: watch opens it on the first call and later calls add
// folders to it, while waitForChange polls it and drains its events through isSourceName, so a
// burst of saves gives a single true. Until watch has opened it, waitForChange returns false at
// once without sleeping. Closing the descriptor drops all its watches.
ofLiveWatcher::~ofLiveWatcher() {
    if (fd >= 0) close(fd);
}

bool ofLiveWatcher::watch(const std::vector<std::string>& dirs, std::string& error) {
    // Non-blocking, because waitForChange reads until nothing is left and would otherwise hang on
    // the last read.
    if (fd < 0) fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        error = std::string("inotify: ") + std::strerror(errno);
        return false;
    }
    for (const std::string& dir : dirs) {
        if (inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
            error = "cannot watch " + dir + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool ofLiveWatcher::isSourceName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.back() == '~') return false;
    static const char* const kExtensions[] = {".cpp", ".cc", ".cxx", ".c", ".h", ".hpp", ".hh", ".hxx", ".inl", ".ipp"};
    for (const char* ext : kExtensions) {
        const size_t n = std::strlen(ext);
        // The size test keeps the subtraction from wrapping on short names; for main.cpp and .cpp
        // the comparison starts at 8 - 4 = 4.
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

bool ofLiveWatcher::waitForChange(int timeoutMs) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and a failed or signal-interrupted poll (negative) both count as no change.
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    bool changed = false;
    alignas(inotify_event) char buf[8192];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof(buf));
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
            if (ev->len > 0 && isSourceName(ev->name)) changed = true;
            // Records vary in length: len counts the name with its padding, so this lands on the
            // next header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    }
    return changed;
}
