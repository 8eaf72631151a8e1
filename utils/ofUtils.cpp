// The clock and the log. Touches gettimeofday, standard output and the clock
// origin, taken at load and again by ofRunApp just before the loop starts.
#include "utils/ofUtils.h"

#include <sys/time.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "utils/ofFixedStepClock.h"

namespace {

int startTime = ofGetSystemTime();
int currentLogLevel = OF_LOG_WARNING;  // the threshold; ofSetLogLevel changes it

const char* levelPrefix(int level) {
    switch (level) {
        case OF_LOG_VERBOSE: return "OF_VERBOSE: ";
        case OF_LOG_NOTICE: return "OF_NOTICE: ";
        case OF_LOG_WARNING: return "OF_WARNING: ";
        case OF_LOG_ERROR: return "OF_ERROR: ";
        case OF_LOG_FATAL_ERROR: return "OF_FATAL_ERROR: ";
        default: return "";
    }
}

// The difference of two readings of the wrapping millisecond scale, or the
// set time while rendering steps the clock: the one place elapsed time is
// decided.
int millisSinceStart() {
    if (ofIsFixedStepClock()) return ofFixedStepElapsedMillis();
    const uint32_t diff = static_cast<uint32_t>(ofGetSystemTime()) - static_cast<uint32_t>(startTime);
    return static_cast<int32_t>(diff);
}

}  // namespace

int ofGetSystemTime() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    const int64_t millis = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    return static_cast<int32_t>(static_cast<uint32_t>(millis));
}

void ofResetElapsedTimeCounter() {
    startTime = ofGetSystemTime();
    ofResetFixedStepOrigin();
}

int ofGetElapsedTimeMillis() {
    return millisSinceStart();
}

// Float seconds on purpose, though they coarsen after 2^24 ms: the sketch's
// arithmetic starts from this float.
float ofGetElapsedTimef() {
    return static_cast<float>(millisSinceStart()) / 1000.0f;
}

void ofLog(int level, const char* format, ...) {
    if (level < currentLogLevel) return;
    std::printf("%s", levelPrefix(level));
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);  // NOLINT(clang-analyzer-valist.Uninitialized): started just above
    va_end(args);
    // Always one newline of our own: a message that ends in "\n" is followed by
    // an empty line, on purpose.
    std::putchar('\n');
}

void ofSetLogLevel(int level) {
    currentLogLevel = level;
}
