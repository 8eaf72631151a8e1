// A PulseAudio server of the test's own, in user mode with a private runtime
// folder, one float 48 kHz stereo null sink and no other device, and a
// recorder of that sink's monitor (parec). Touches a temporary folder, the
// child processes it starts and the PULSE_SERVER variable.
#pragma once

#include <sys/types.h>

#include <string>
#include <thread>
#include <vector>

class SoundServer {
public:
    // Starts the server and points PULSE_SERVER at it; false with *error
    // when it does not answer within a few seconds.
    bool start(std::string* error);
    // Kills the server (as a crash would) and waits for it.
    void kill();
    ~SoundServer();

    const std::string& socket() const { return socketPath; }

private:
    std::string folder;
    std::string socketPath;
    pid_t pid = -1;
    pid_t keeper = -1;  // the record stream that keeps the sink awake
};

// Records the null sink's monitor as interleaved float stereo at 48 kHz.
class MonitorRecorder {
public:
    bool start(std::string* error);
    // Stops and returns everything recorded.
    std::vector<float> stop();
    ~MonitorRecorder();

private:
    pid_t pid = -1;
    int fd = -1;
    std::vector<char> bytes;
    std::thread reader;  // keeps the pipe empty, so that parec never stalls
};
