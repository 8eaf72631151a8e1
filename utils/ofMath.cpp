// Random numbers, noise, ofMap and the small maths helpers. Touches the C
// library's random seed (srand) and the log (ofMap's warning); all else is
// float arithmetic.
#include "utils/ofMath.h"

#include <sys/time.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "utils/ofUtils.h"
#ifdef __EMSCRIPTEN__
#include "utils/ofGlibcRandom.h"
#endif

namespace {

// The browser's C library (musl) has another generator: there ofRandom draws
// from glibc's, so that a seed gives the desktop's numbers.
void seedGenerator(unsigned int seed) {
#ifdef __EMSCRIPTEN__
    ofGetGlibcRandom().seed(seed);
#else
    std::srand(seed);
#endif
}

int nextRandom() {
#ifdef __EMSCRIPTEN__
    return ofGetGlibcRandom().next();
#else
    return std::rand();
#endif
}

}  // namespace

void ofSeedRandom() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    const long seed = static_cast<long>(now.tv_sec) ^ static_cast<long>(now.tv_usec) ^ static_cast<long>(getpid());
    seedGenerator(static_cast<unsigned int>(seed));
}

void ofSeedRandom(int seed) {
    seedGenerator(static_cast<unsigned int>(seed));
}

float ofRandom(float min, float max) {
    const double unit = static_cast<double>(nextRandom()) / (static_cast<double>(RAND_MAX) + 1.0);  // [0, 1)
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const float r = static_cast<float>(static_cast<double>(min) + span * unit);
    // Rounding to float may land on max itself; the range stays half-open.
    if (r == max && min != max) return std::nextafter(max, min);
    return r;
}

float ofRandom(float max) {
    return ofRandom(0.0f, max);
}

float ofRandomf() {
    return ofRandom(-1.0f, 1.0f);
}

float ofRandomuf() {
    return ofRandom(0.0f, 1.0f);
}

namespace {

// Gradient noise: a pseudo-random gradient at every whole-number lattice
// point, chosen through a permutation table, and a smooth blend of the
// gradients' ramps in between. The table is shuffled once, at compile time,
// from a fixed seed, so the noise is the same in every run.
struct Permutation {
    unsigned char p[512];
};

constexpr Permutation shuffledPermutation(std::uint32_t seed) {
    Permutation t{};
    for (int i = 0; i < 256; i++) t.p[i] = static_cast<unsigned char>(i);
    std::uint32_t s = seed;
    for (int i = 255; i > 0; i--) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
        const unsigned char tmp = t.p[i];
        t.p[i] = t.p[j];
        t.p[j] = tmp;
    }
    // Doubled, so that p[p[x] + y] needs no wrap.
    for (int i = 0; i < 256; i++) t.p[256 + i] = t.p[i];
    return t;
}

constexpr Permutation perm = shuffledPermutation(0x2545F491u);

// The noise's lattice cell and the position inside it.
struct Cell {
    int i;    // lattice index, 0..255
    float f;  // 0 <= f < 1
};

// A coordinate that is not a number or is infinite has no cell: it counts as
// 0. Beyond 2^31 every float is a whole number and the integer conversion
// would overflow, so the index wraps through fmod, which is exact there.
Cell cellOf(float v) {
    if (!std::isfinite(v)) return {0, 0.0f};
    const float fl = std::floor(v);
    if (std::fabs(fl) < 2147483648.0f) return {static_cast<int>(static_cast<std::int64_t>(fl) & 255), v - fl};
    const float m = std::fmod(fl, 256.0f);
    return {static_cast<int>(m < 0.0f ? m + 256.0f : m), v - fl};
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Sixteen slopes in [-1, 1], none of them flat.
float grad1(int hash, float x) {
    return (static_cast<float>(hash & 15) / 7.5f - 1.0f) * x;
}

// Eight unit directions: the axes and the diagonals.
float grad2(int hash, float x, float y) {
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0: return x;
        case 1: return -x;
        case 2: return y;
        case 3: return -y;
        case 4: return d * (x + y);
        case 5: return d * (y - x);
        case 6: return d * (x - y);
        default: return -d * (x + y);
    }
}

// The twelve edge directions of a cube (four of them twice).
float grad3(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// Scales that bring each dimension's extremes to about +-1; the clamp only
// guards the rare corner beyond.
float toSigned(float n, float scale) {
    const float s = n * scale;
    return s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
}

float noise1(float x) {
    const Cell cx = cellOf(x);
    const unsigned char* p = perm.p;
    const float a = grad1(p[cx.i], cx.f);
    const float b = grad1(p[cx.i + 1], cx.f - 1.0f);
    return toSigned(lerp(fade(cx.f), a, b), 2.0f);
}

float noise2(float x, float y) {
    const Cell cx = cellOf(x);
    const Cell cy = cellOf(y);
    const unsigned char* p = perm.p;
    const int a = p[cx.i] + cy.i;
    const int b = p[cx.i + 1] + cy.i;
    const float u = fade(cx.f);
    const float v = fade(cy.f);
    const float n0 = lerp(u, grad2(p[a], cx.f, cy.f), grad2(p[b], cx.f - 1.0f, cy.f));
    const float n1 = lerp(u, grad2(p[a + 1], cx.f, cy.f - 1.0f), grad2(p[b + 1], cx.f - 1.0f, cy.f - 1.0f));
    return toSigned(lerp(v, n0, n1), 1.41421356f);
}

float noise3(float x, float y, float z) {
    const Cell cx = cellOf(x);
    const Cell cy = cellOf(y);
    const Cell cz = cellOf(z);
    const unsigned char* p = perm.p;
    const int a = p[cx.i] + cy.i;
    const int aa = p[a] + cz.i;
    const int ab = p[a + 1] + cz.i;
    const int b = p[cx.i + 1] + cy.i;
    const int ba = p[b] + cz.i;
    const int bb = p[b + 1] + cz.i;
    const float fx = cx.f;
    const float fy = cy.f;
    const float fz = cz.f;
    const float u = fade(fx);
    const float v = fade(fy);
    const float w = fade(fz);
    const float x0 = lerp(u, grad3(p[aa], fx, fy, fz), grad3(p[ba], fx - 1.0f, fy, fz));
    const float x1 = lerp(u, grad3(p[ab], fx, fy - 1.0f, fz), grad3(p[bb], fx - 1.0f, fy - 1.0f, fz));
    const float x2 = lerp(u, grad3(p[aa + 1], fx, fy, fz - 1.0f), grad3(p[ba + 1], fx - 1.0f, fy, fz - 1.0f));
    const float x3 =
        lerp(u, grad3(p[ab + 1], fx, fy - 1.0f, fz - 1.0f), grad3(p[bb + 1], fx - 1.0f, fy - 1.0f, fz - 1.0f));
    return toSigned(lerp(w, lerp(v, x0, x1), lerp(v, x2, x3)), 1.0f);
}

}  // namespace

float ofSignedNoise(float x) {
    return noise1(x);
}

float ofSignedNoise(float x, float y) {
    return noise2(x, y);
}

float ofSignedNoise(float x, float y, float z) {
    return noise3(x, y, z);
}

float ofNoise(float x) {
    return 0.5f * noise1(x) + 0.5f;
}

float ofNoise(float x, float y) {
    return 0.5f * noise2(x, y) + 0.5f;
}

float ofNoise(float x, float y, float z) {
    return 0.5f * noise3(x, y, z) + 0.5f;
}

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp) {
    if (std::fabs(inputMin - inputMax) < FLT_EPSILON) {
        // The text's own "\n" leaves an empty line after it, and outputMin is
        // returned whatever clamp says: both on purpose.
        ofLog(OF_LOG_WARNING, "ofMap: avoiding possible divide by zero, check inputMin and inputMax\n");
        return outputMin;
    }

    const float outVal = ((value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin);
    if (!clamp) return outVal;

    // The outputMax bound is tested first and every comparison is strict, so a
    // NaN passes through unclamped: kept so.
    if (outputMin > outputMax) {
        if (outputMax > outVal) return outputMax;
        if (outVal > outputMin) return outputMin;
        return outVal;
    }
    if (outVal > outputMax) return outputMax;
    if (outputMin > outVal) return outputMin;
    return outVal;
}

namespace {

constexpr int kMaxOctaves = 16;

// The weighted mean of sample(frequency) over the octaves; the weights start
// at 1, so their total is never 0.
template <typename Sample>
float fractalSum(int octaves, float falloff, Sample sample) {
    const int n = octaves < 1 ? 1 : (octaves > kMaxOctaves ? kMaxOctaves : octaves);
    const float f = falloff > 0.0f ? (falloff < 1.0f ? falloff : 1.0f) : 0.0f;
    float sum = 0.0f;
    float total = 0.0f;
    float weight = 1.0f;
    float frequency = 1.0f;
    for (int i = 0; i < n; i++) {
        sum += weight * sample(frequency);
        total += weight;
        weight *= f;
        frequency *= 2.0f;
    }
    return sum / total;
}

}  // namespace

float ofFractalNoise(float x, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofNoise(x * k); });
}

float ofFractalNoise(float x, float y, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofNoise(x * k, y * k); });
}

float ofFractalNoise(float x, float y, float z, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofNoise(x * k, y * k, z * k); });
}

// The same mean over ofSignedNoise, so that one octave is ofSignedNoise exactly.
float ofSignedFractalNoise(float x, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofSignedNoise(x * k); });
}

float ofSignedFractalNoise(float x, float y, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofSignedNoise(x * k, y * k); });
}

float ofSignedFractalNoise(float x, float y, float z, int octaves, float falloff) {
    return fractalSum(octaves, falloff, [=](float k) { return ofSignedNoise(x * k, y * k, z * k); });
}

float ofDistSquared(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy;
}

float ofDistSquared(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float dz = z2 - z1;
    return dx * dx + dy * dy + dz * dz;
}

float ofDist(float x1, float y1, float x2, float y2) {
    return std::sqrt(ofDistSquared(x1, y1, x2, y2));
}

float ofDist(float x1, float y1, float z1, float x2, float y2, float z2) {
    return std::sqrt(ofDistSquared(x1, y1, z1, x2, y2, z2));
}

float ofClamp(float value, float min, float max) {
    if (min > max) std::swap(min, max);
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float ofLerp(float start, float stop, float amount) {
    return start + (stop - start) * amount;
}

float ofNormalize(float value, float min, float max) {
    // Exactly equal only: unlike ofMap, a narrow range is still a range.
    if (min == max) return 0.0f;
    return ofClamp((value - min) / (max - min), 0.0f, 1.0f);
}

float ofWrap(float value, float from, float to) {
    if (from > to) std::swap(from, to);
    const float range = to - from;
    if (!(range > 0.0f)) return from;
    float r = std::fmod(value - from, range);  // in (-range, range); NaN for an infinite value
    if (r < 0.0f) r += range;
    const float wrapped = from + r;
    // Adding range to a tiny negative remainder, or from to r, may round up to
    // to itself, which lies outside the half-open range.
    return wrapped >= to ? from : wrapped;
}

bool ofInRange(float value, float min, float max) {
    if (min > max) std::swap(min, max);
    return value >= min && value <= max;
}
