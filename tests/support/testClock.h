// Control of the wall clock the runtime reads in the test binaries.

#pragma once

#include <cstdint>

// Control of the wall clock that the runtime reads. The test binaries link
// with --wrap=gettimeofday, so every gettimeofday call of the runtime lands
// here; while frozen it reports the set time, otherwise the real one.
namespace testClock {

void freeze(int64_t seconds, int64_t micros);
void freezeAtMillis(int64_t millis);
void advanceMillis(int64_t millis);
void thaw();

}  // namespace testClock
