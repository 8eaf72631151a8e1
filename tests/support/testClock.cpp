// The wrapped gettimeofday of the test binaries: real time, or a frozen clock.

#include "tests/support/testClock.h"

#include <sys/time.h>

namespace {
bool frozen = false;
// Kept as one count so that advancing carries into the seconds by itself; the wrapper splits it
// again.
int64_t frozenMicros = 0;
}  // namespace

extern "C" int __real_gettimeofday(struct timeval* tv, void* tz);

extern "C" int __wrap_gettimeofday(struct timeval* tv, void* tz) {
    if (!frozen) return __real_gettimeofday(tv, tz);
    tv->tv_sec = static_cast<time_t>(frozenMicros / 1000000);
    tv->tv_usec = static_cast<suseconds_t>(frozenMicros % 1000000);
    return 0;
}

namespace testClock {

void freeze(int64_t seconds, int64_t micros) {
    frozen = true;
    frozenMicros = seconds * 1000000 + micros;
}

// 1234 becomes freeze(1, 234000), which the wrapper reports as 1 s and 234000 us.
void freezeAtMillis(int64_t millis) {
    freeze(millis / 1000, (millis % 1000) * 1000);
}

// Moves only the stored time: while thawed nothing shows, and the next freeze overwrites it.
void advanceMillis(int64_t millis) {
    frozenMicros += millis * 1000;
}

void thaw() {
    frozen = false;
}

}  // namespace testClock
