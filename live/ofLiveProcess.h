// ofLiveRunProcess: runs a command as a child process and collects its
// standard output and error. Used by the builder's thread for the build and
// pahole; never on the drawing thread's frame path. The child leads a process
// group of its own, so that a cancel ends it and everything it started.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

struct ofLiveProcessResult {
    int status = -1;  // exit status; 128 + signal when killed; -1 when it could not start
    bool cancelled = false;
    std::string output;
};

// Shared by the thread that runs a command and one that may cancel it.
class ofLiveCancel {
public:
    // From any thread: kills the running command's process group, and any
    // command started later at once. Returns without waiting.
    void cancel();
    bool cancelled() const { return requested.load(); }

    // The runner's side: the group of the command running now (0: none).
    void setGroup(pid_t group);

private:
    std::atomic<bool> requested{false};
    std::atomic<pid_t> running{0};
};

// Runs argv[0] (searched on PATH) in the C locale, so that compilers quote in
// ASCII, which the bitmap font can draw. With `cancel`, a cancel ends the
// command and the call returns soon, marked cancelled, even when something
// the command started holds its output open.
ofLiveProcessResult ofLiveRunProcess(const std::vector<std::string>& argv, ofLiveCancel* cancel = nullptr);
