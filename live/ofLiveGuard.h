// ofLiveGuard: runs a call into the sketch's code and reports how it failed
// instead of crashing, when it can: an exception always; a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL) only while armed, by jumping back out of
// the signal handler. Unarmed, a fatal signal ends the process with one line
// that says where. Touches the process's signal handlers and alternate stack.
#pragma once

#include <atomic>
#include <csetjmp>
#include <string>

struct ofLiveFault {
    int signal = 0;  // the fatal signal, or 0
    bool exception = false;
    std::string what;  // the exception's message
    bool failed() const { return signal != 0 || exception; }
    std::string describe() const;
};

class ofLiveGuard {
public:
    // Installs the handlers (once) on an alternate stack, so that a stack
    // overflow is caught too.
    static void install();

    // Runs f. callName names the callback in messages; it must outlive the call.
    template <class F>
    static ofLiveFault call(bool armed, const char* callName, F&& f);

    // The callback running now and since when (steady-clock milliseconds),
    // for the watchdog on another thread; null and 0 between calls.
    static std::atomic<const char*> running;
    static std::atomic<long long> runningSince;
    static long long nowMillis();

    // Where the jump lands; internal to call().
    static sigjmp_buf* volatile landing;
    static volatile int caughtSignal;
    static const char* volatile current;
};

template <class F>
ofLiveFault ofLiveGuard::call(bool armed, const char* callName, F&& f) {
    ofLiveFault fault;
    const char* const outer = current;
    sigjmp_buf* const outerLanding = landing;
    sigjmp_buf here;
    current = callName;
    const bool outermost = outer == nullptr;
    if (outermost) {
        runningSince.store(nowMillis(), std::memory_order_relaxed);
        running.store(callName, std::memory_order_release);
    }
    if (armed) {
        // savemask: the jump leaves the handler, whose signal is blocked.
        if (sigsetjmp(here, 1) != 0) {
            landing = outerLanding;
            current = outer;
            if (outermost) running.store(nullptr, std::memory_order_release);
            fault.signal = caughtSignal;
            return fault;
        }
        landing = &here;
    } else {
        landing = nullptr;
    }
    try {
        f();
    } catch (const std::exception& e) {
        fault.exception = true;
        fault.what = e.what();
    } catch (...) {
        fault.exception = true;
        fault.what = "an exception that is not a std::exception";
    }
    landing = outerLanding;
    current = outer;
    if (outermost) running.store(nullptr, std::memory_order_release);
    return fault;
}
