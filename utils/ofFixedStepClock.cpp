// The fixed-step clock's state and the exact frame-time arithmetic; touches
// nothing else.
#include "utils/ofFixedStepClock.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#endif

namespace {

bool fixedOn = false;
long long fixedNow = 0;
long long fixedOrigin = 0;

constexpr long long kInvalid = LLONG_MIN;

// 10^e for 0 <= e <= 18, the powers that fit in a long long.
long long powerOfTen(int e) {
    long long p = 1;
    for (int i = 0; i < e; i++) p *= 10;
    return p;
}

}  // namespace

void ofSetFixedStepClock(long long elapsedMillis) {
    if (!fixedOn) fixedOrigin = 0;
    fixedOn = true;
    fixedNow = elapsedMillis;
}

void ofClearFixedStepClock() {
    fixedOn = false;
    fixedNow = 0;
    fixedOrigin = 0;
}

bool ofIsFixedStepClock() {
    return fixedOn;
}

int ofFixedStepElapsedMillis() {
    // The wall clock's difference of two 32-bit readings keeps exactly the low
    // 32 bits of the true elapsed count.
    const uint64_t elapsed = static_cast<uint64_t>(fixedNow) - static_cast<uint64_t>(fixedOrigin);
    return static_cast<int32_t>(static_cast<uint32_t>(elapsed));
}

void ofResetFixedStepOrigin() {
    fixedOrigin = fixedNow;
}

long long ofFixedStepMillis(long long startMillis, long long k, long long fpsNum, long long fpsDen) {
    if (k < 0 || fpsNum <= 0 || fpsDen <= 0 || k > LLONG_MAX / 1000) return kInvalid;
    // k * 1000 < 2^63 and fpsDen < 2^63: the product fits in 126 bits.
    const unsigned __int128 numerator =
        static_cast<unsigned __int128>(k * 1000) * static_cast<unsigned __int128>(fpsDen);
    const unsigned __int128 q = numerator / static_cast<unsigned __int128>(fpsNum);
    if (q > static_cast<unsigned __int128>(LLONG_MAX)) return kInvalid;
    const long long step = static_cast<long long>(q);
    if (startMillis > 0 && step > LLONG_MAX - startMillis) return kInvalid;
    return startMillis + step;
}

long long ofFixedStepMillis(long long startMillis, long long k, double fps) {
    if (!std::isfinite(fps) || fps <= 0.0) return kInvalid;
    // Shortest round-trip form, e.g. "29.97", "1e+20" or "1.5e-07".
    char text[32];
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no floating-point to_chars: the
    // shortest %g that reads back as the same double is the same text.
    int length = 0;
    for (int digits = 1; digits <= 17; digits++) {
        length = std::snprintf(text, sizeof(text), "%.*g", digits, fps);
        if (std::strtod(text, nullptr) == fps) break;
    }
    struct {
        const char* ptr;
    } r = {text + length};
#else
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), fps);
    if (r.ec != std::errc()) return kInvalid;
#endif

    long long digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    int exponent = 0;
    for (const char* p = text; p < r.ptr; p++) {
        if (*p == '.') {
            inFraction = true;
        } else if (*p == 'e') {
            if (std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent).ec != std::errc()) return kInvalid;
            break;
        } else {
            // At most 17 significant digits: no overflow.
            digits = digits * 10 + (*p - '0');
            if (inFraction) fractionDigits++;
        }
    }

    // fps = digits * 10^scale.
    const int scale = exponent - fractionDigits;
    if (scale >= 0) {
        if (scale > 18 || digits > LLONG_MAX / powerOfTen(scale)) return kInvalid;
        return ofFixedStepMillis(startMillis, k, digits * powerOfTen(scale), 1);
    }
    if (-scale > 18) return kInvalid;
    return ofFixedStepMillis(startMillis, k, digits, powerOfTen(-scale));
}
