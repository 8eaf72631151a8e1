// ofLiveWatchdog: a thread that says on standard error when a callback of the
// sketch has not returned for a while (a loop that never ends in new code),
// so that a hang is never silent. Reads the guard's record of the running
// callback; touches nothing else.
#pragma once

#include <atomic>
#include <thread>

class ofLiveWatchdog {
public:
    explicit ofLiveWatchdog(int limitMillis) : limit(limitMillis) {}
    ~ofLiveWatchdog() { stop(); }
    ofLiveWatchdog(const ofLiveWatchdog&) = delete;
    ofLiveWatchdog& operator=(const ofLiveWatchdog&) = delete;

    void start();
    void stop();

private:
    void run();

    int limit;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
