// The page's URL parameters and the stepped clock they give. Numbers are read
// as typed decimals, so that frame times are exact and equal the render
// command's for the same t and fps. Touches nothing.
#include "app/ofWebPageParams.h"

#include <climits>

#include "utils/ofFixedStepClock.h"

namespace {

// 10^12 s keeps milliseconds and frame arithmetic in range, as the render
// command does; 18 digits fit a long long.
constexpr long long kMaxSeconds = 1000000000000LL;
constexpr int kMaxDigits = 18;

// Callers pass 0 to 9, the span the two maxFraction limits allow, so the product stays far below
// the long long limit; n of 0 gives 1.
long long pow10(int n) {
    long long p = 1;
    for (int i = 0; i < n; i++) p *= 10;
    return p;
}

// "2", "2.5", ".25": *units / 10^*scale, at most maxFraction decimals.
bool parseDecimal(const std::string& text, int maxFraction, long long* units, int* scale) {
    // Results are written through the pointers on success alone. A sign, an exponent, a space or a
    // second point fails the digit test and rejects the whole text.
    long long u = 0;
    int s = 0;
    int digits = 0;
    bool point = false;
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        anyDigit = true;
        // Decimals are counted as typed, before trailing zeros are dropped: with a limit of 3,
        // "2.500" passes and "2.5000" fails.
        if (point && ++s > maxFraction) return false;
        // This skip comes after the scale count, so ".05" still ends as u = 5 with s = 2, and
        // leading zeros use up none of the 18 digits.
        if (digits == 0 && c == '0') continue;  // leading zeros
        if (++digits > kMaxDigits) return false;
        u = u * 10 + (c - '0');
    }
    if (!anyDigit) return false;
    // Reduces "2.50" from 250 with scale 2 to 25 with scale 1. Stopping at scale 0 keeps the zero
    // of "10", and a zero value ends with scale 0.
    while (s > 0 && u % 10 == 0) {
        u /= 10;
        s--;
    }
    *units = u;
    *scale = s;
    return true;
}

// Empty text counts as true so that a bare "pause" with no '=' switches the flag on. Matching is
// case-sensitive.
bool parseFlag(const std::string& text, bool* out) {
    if (text == "1" || text == "true" || text == "yes" || text.empty()) {
        *out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "no") {
        *out = false;
        return true;
    }
    return false;
}

// %XX and '+' as a browser writes them; a bad escape is kept as typed.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        auto hex = [](char h) {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
        };
        // An escape cut off by the end of the text fails the length test, and its '%' is copied
        // like other characters.
        if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c == '+' ? ' ' : c;
        }
    }
    return out;
}

// A null problems drops the message, but the value is ignored all the same.
void bad(std::vector<std::string>* problems, const std::string& name, const std::string& value, const char* why) {
    if (problems != nullptr) problems->push_back("URL parameter " + name + "='" + value + "' " + why + "; ignored");
}

}  // namespace

ofWebPageParams ofParseWebPageParams(const std::string& query, std::vector<std::string>* problems) {
    ofWebPageParams p;
    std::size_t pos = !query.empty() && query[0] == '?' ? 1 : 0;
    while (pos <= query.size()) {
        std::size_t end = query.find('&', pos);
        if (end == std::string::npos) end = query.size();
        const std::string item = query.substr(pos, end - pos);
        // For the last item end is the query's size, so pos moves one past it and the loop ends.
        pos = end + 1;
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        // Decoding waits until the item is split, so %26 and %3D can stand inside a name or value
        // without acting as separators.
        const std::string name = unescape(item.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : unescape(item.substr(eq + 1));
        if (name == "t") {
            long long units = 0;
            int scale = 0;
            if (!parseDecimal(value, 3, &units, &scale)) {
                bad(problems, name, value, "is not a time in seconds with 3 decimals at most");
            } else if (units > kMaxSeconds * pow10(scale)) {
                bad(problems, name, value, "is past 10^12 seconds");
            } else {
                // The scale is at most 3, so the exponent is not negative: "2.5" is 25 with scale
                // 1, giving 25 * 100 = 2500 ms. The seconds limit above keeps this within 10^15.
                p.startMillis = units * pow10(3 - scale);
                p.startSet = true;
            }
        } else if (name == "fps") {
            long long units = 0;
            int scale = 0;
            if (!parseDecimal(value, 9, &units, &scale)) {
                bad(problems, name, value, "is not a rate with 9 decimals at most");
            } else if (units == 0) {
                // fpsNum is a divisor in the frame arithmetic, so zero must not get through.
                bad(problems, name, value, "is not above 0");
            } else {
                p.stepped = true;
                p.fpsNum = units;
                p.fpsDen = pow10(scale);
            }
        } else if (name == "pause" || name == "uncapped") {
            bool flag = false;
            if (!parseFlag(value, &flag)) {
                bad(problems, name, value, "is not 1 or 0");
            } else if (name == "pause") {
                p.pause = flag;
            } else {
                p.uncapped = flag;
            }
        }
    }
    return p;
}

long long ofWebFrameMillis(const ofWebPageParams& params, long long k) {
    // Without fps the frame number fixes no time after frame 0, hence the out-of-range value for
    // other k.
    if (!params.stepped) return k == 0 ? params.startMillis : LLONG_MIN;
    return ofFixedStepMillis(params.startMillis, k, params.fpsNum, params.fpsDen);
}

void ofWebFrameTime(const ofWebPageParams& params, long long k, long long* num, long long* den) {
    // The products can pass 64 bits before reduction, so they are formed in 128. With t=7, fps=30
    // and k=1 this is 211000 / 30000, which reduces to 211 / 30.
    __int128 n = params.startMillis;
    __int128 d = 1000;
    if (params.stepped) {
        // t + k * fpsDen / fpsNum seconds, over 1000 * fpsNum.
        n = static_cast<__int128>(params.startMillis) * params.fpsNum + static_cast<__int128>(k) * 1000 * params.fpsDen;
        d = static_cast<__int128>(1000) * params.fpsNum;
    }
    // Euclid's algorithm: a ends as the greatest common divisor of n and d.
    __int128 a = n;
    __int128 b = d;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    if (a > 1) {
        n /= a;
        d /= a;
    }
    if (n > LLONG_MAX || d > LLONG_MAX) {
        *num = ofWebFrameMillis(params, k);
        *den = 1000;
        return;
    }
    *num = static_cast<long long>(n);
    *den = static_cast<long long>(d);
}
