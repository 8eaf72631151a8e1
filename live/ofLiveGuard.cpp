// The crash guard's signal side. Jumping out of a handler is safe here only
// because the armed calls are the sketch's own callbacks, run on the drawing
// thread: the jump abandons the callback's frames (their destructors do not
// run) and whatever GL or heap state it left half done. That is why the host
// arms it only for new code it can go back from, and goes back at once.
#include "live/ofLiveGuard.h"

#include <signal.h>
#include <unistd.h>

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <exception>

std::atomic<const char*> ofLiveGuard::running{nullptr};
std::atomic<long long> ofLiveGuard::runningSince{0};
sigjmp_buf* volatile ofLiveGuard::landing = nullptr;
volatile int ofLiveGuard::caughtSignal = 0;
const char* volatile ofLiveGuard::current = nullptr;

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void say(const char* s) {
    ssize_t left = static_cast<ssize_t>(std::strlen(s));
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, s, static_cast<size_t>(left));
        if (n <= 0) return;
        s += n;
        left -= n;
    }
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "a fatal signal";
    }
}

void onFatalSignal(int sig) {
    sigjmp_buf* const to = ofLiveGuard::landing;
    if (to != nullptr) {
        ofLiveGuard::caughtSignal = sig;
        ofLiveGuard::landing = nullptr;
        siglongjmp(*to, 1);
    }
    // Only async-signal-safe calls from here on.
    say("live: ");
    say(signalName(sig));
    const char* where = ofLiveGuard::current;
    if (where != nullptr) {
        say(" in the sketch's ");
        say(where);
        say(", in code with no earlier build to go back to; ending\n");
    } else {
        say(" outside the sketch's code; ending\n");
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

std::string ofLiveFault::describe() const {
    if (signal != 0) return signalName(signal);
    if (exception) return "exception: " + what;
    return "no fault";
}

long long ofLiveGuard::nowMillis() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void ofLiveGuard::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof(altStack);
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (int s : kSignals) sigaction(s, &sa, nullptr);
}
