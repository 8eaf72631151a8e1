// The clock, the local time of day and the log. Touches gettimeofday, the
// C library's time-zone conversion, standard output and the clock origin,
// taken at load and again by ofRunApp just before the loop starts.
#include "utils/ofUtils.h"

#include <sys/time.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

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

namespace {

// The wall clock now, broken down in local time, and its milliseconds.
struct tm localNow(int* millis) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    struct tm local {};
    localtime_r(&seconds, &local);
    if (millis != nullptr) *millis = static_cast<int>(now.tv_usec / 1000);
    return local;
}

}  // namespace

int ofGetHours() {
    return localNow(nullptr).tm_hour;
}

int ofGetMinutes() {
    return localNow(nullptr).tm_min;
}

int ofGetSeconds() {
    return localNow(nullptr).tm_sec;
}

std::string ofGetTimestampString() {
    return ofGetTimestampString("%Y-%m-%d-%H-%M-%S-%i");
}

std::string ofGetTimestampString(const std::string& format) {
    if (format.empty()) return std::string();
    int millis = 0;
    const struct tm local = localNow(&millis);

    // %i becomes the milliseconds before strftime sees the format; every other
    // conversion, %% included, is left for strftime, and a lone % at the end
    // becomes a literal one.
    char millisText[4];
    std::snprintf(millisText, sizeof(millisText), "%03d", millis);
    std::string expanded;
    for (size_t i = 0; i < format.size(); i++) {
        if (format[i] != '%') {
            expanded += format[i];
        } else if (i + 1 == format.size()) {
            expanded += "%%";
        } else if (format[i + 1] == 'i') {
            expanded += millisText;
            i++;
        } else {
            expanded += format.substr(i, 2);
            i++;
        }
    }

    // strftime gives 0 both for a buffer too small and for an empty result
    // (a bare "%p" in some locales): a few doublings tell the two apart.
    std::vector<char> buffer(64 + expanded.size() * 4);
    for (int tries = 0; tries < 8; tries++) {
        const size_t n = std::strftime(buffer.data(), buffer.size(), expanded.c_str(), &local);
        if (n > 0) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
    return std::string();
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
