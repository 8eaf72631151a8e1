// The watchdog's loop: twice a second, one line per stuck call (not one per
// look), naming the callback and how long it has run.
#include "live/ofLiveWatchdog.h"

#include <chrono>
#include <cstdio>

#include "live/ofLiveGuard.h"

void ofLiveWatchdog::start() {
    thread = std::thread(&ofLiveWatchdog::run, this);
}

void ofLiveWatchdog::stop() {
    stopping = true;
    if (thread.joinable()) thread.join();
}

void ofLiveWatchdog::run() {
    long long reported = 0;
    for (int tick = 1; !stopping; tick++) {
        // Short sleeps, so that stopping at exit does not wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (tick % 10 != 0) continue;
        const char* name = ofLiveGuard::running.load(std::memory_order_acquire);
        const long long since = ofLiveGuard::runningSince.load(std::memory_order_relaxed);
        if (name == nullptr || since == reported) continue;
        const long long ran = ofLiveGuard::nowMillis() - since;
        if (ran < limit) continue;
        reported = since;
        std::fprintf(stderr, "live: the sketch's %s has not returned for %.1f s; the window waits for it\n", name,
                     static_cast<double>(ran) / 1000.0);
    }
}
