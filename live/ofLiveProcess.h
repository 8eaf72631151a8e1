// ofLiveRunProcess: runs a command as a child process and collects its
// standard output and error. Used by the builder's thread for the build and
// pahole; never on the drawing thread's frame path.
#pragma once

#include <string>
#include <vector>

struct ofLiveProcessResult {
    int status = -1;  // exit status; 128 + signal when killed; -1 when it could not start
    std::string output;
};

// Runs argv[0] (searched on PATH) in the C locale, so that compilers quote in
// ASCII, which the bitmap font can draw.
ofLiveProcessResult ofLiveRunProcess(const std::vector<std::string>& argv);
