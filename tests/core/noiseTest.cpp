// Gradient noise in one, two and three dimensions: range, determinism,
// smoothness and no short period.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "utils/ofMath.h"

namespace {

struct Dim {
    const char* name;
    std::function<float(float)> unit;  // along a slanted line through the space
    std::function<float(float)> signedN;
};

const Dim dims[] = {
    {"1D", [](float t) { return ofNoise(t); }, [](float t) { return ofSignedNoise(t); }},
    {"2D", [](float t) { return ofNoise(t, 0.37f * t + 5.1f); },
     [](float t) { return ofSignedNoise(t, 0.37f * t + 5.1f); }},
    {"3D", [](float t) { return ofNoise(t, 0.37f * t + 5.1f, 0.71f * t - 3.3f); },
     [](float t) { return ofSignedNoise(t, 0.37f * t + 5.1f, 0.71f * t - 3.3f); }},
};

}  // namespace

TEST(Noise, StaysInRangeAndUsesIt) {
    for (const Dim& d : dims) {
        float lo = 2.0f;
        float hi = -2.0f;
        float slo = 2.0f;
        float shi = -2.0f;
        for (int i = 0; i < 200000; i++) {
            const float t = -300.0f + i * 0.00317f;
            const float u = d.unit(t);
            const float s = d.signedN(t);
            ASSERT_TRUE(u >= 0.0f && u <= 1.0f) << d.name << " at " << t << ": " << u;
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << d.name << " at " << t << ": " << s;
            lo = std::fmin(lo, u);
            hi = std::fmax(hi, u);
            slo = std::fmin(slo, s);
            shi = std::fmax(shi, s);
        }
        EXPECT_GT(hi - lo, 0.6f) << d.name;
        EXPECT_GT(shi - slo, 1.2f) << d.name;
    }
}

TEST(Noise, SameInputSameValueWhateverTheSeed) {
    for (const Dim& d : dims) {
        ofSeedRandom(1);
        const float a = d.unit(12.345f);
        ofSeedRandom(99);
        ofRandom(1.0f);
        EXPECT_EQ(d.unit(12.345f), a) << d.name;
        EXPECT_EQ(d.signedN(-7.25f), d.signedN(-7.25f)) << d.name;
    }
    // Whole-number points are the lattice, where every gradient's ramp is 0.
    EXPECT_EQ(ofNoise(3.0f), 0.5f);
    EXPECT_EQ(ofNoise(3.0f, -2.0f), 0.5f);
    EXPECT_EQ(ofNoise(3.0f, -2.0f, 8.0f), 0.5f);
}

TEST(Noise, SmallStepsGiveSmallChanges) {
    for (const Dim& d : dims) {
        float worst = 0.0f;
        float prev = d.signedN(-50.0f);
        for (int i = 1; i <= 100000; i++) {
            const float cur = d.signedN(-50.0f + i * 0.001f);
            worst = std::fmax(worst, std::fabs(cur - prev));
            prev = cur;
        }
        // A gradient noise's slope is bounded: a few units per unit at most.
        EXPECT_LT(worst, 0.01f) << d.name;
        EXPECT_GT(worst, 0.0f) << d.name;
    }
    // Across whole-number cell borders from both sides.
    for (float edge : {1.0f, 17.0f, -4.0f, 255.0f, 256.0f}) {
        EXPECT_NEAR(ofSignedNoise(edge - 1e-4f), ofSignedNoise(edge + 1e-4f), 1e-3f) << edge;
        EXPECT_NEAR(ofSignedNoise(edge - 1e-4f, 0.5f), ofSignedNoise(edge + 1e-4f, 0.5f), 1e-3f) << edge;
        EXPECT_NEAR(ofSignedNoise(0.5f, 0.5f, edge - 1e-4f), ofSignedNoise(0.5f, 0.5f, edge + 1e-4f), 1e-3f) << edge;
    }
}

TEST(Noise, DoesNotRepeatWithinAShortRange) {
    // Shifted by a whole period along any one axis, the values differ.
    for (int period = 1; period <= 128; period++) {
        const float p = static_cast<float>(period);
        float d1 = 0.0f, d2x = 0.0f, d2y = 0.0f, d3x = 0.0f, d3y = 0.0f, d3z = 0.0f;
        for (int i = 0; i < 200; i++) {
            const float x = 0.113f + i * 0.37f;
            const float y = 2.71f - i * 0.23f;
            const float z = 1.5f + i * 0.19f;
            d1 = std::fmax(d1, std::fabs(ofSignedNoise(x) - ofSignedNoise(x + p)));
            d2x = std::fmax(d2x, std::fabs(ofSignedNoise(x, y) - ofSignedNoise(x + p, y)));
            d2y = std::fmax(d2y, std::fabs(ofSignedNoise(x, y) - ofSignedNoise(x, y + p)));
            const float n3 = ofSignedNoise(x, y, z);
            d3x = std::fmax(d3x, std::fabs(n3 - ofSignedNoise(x + p, y, z)));
            d3y = std::fmax(d3y, std::fabs(n3 - ofSignedNoise(x, y + p, z)));
            d3z = std::fmax(d3z, std::fabs(n3 - ofSignedNoise(x, y, z + p)));
        }
        for (float d : {d1, d2x, d2y, d3x, d3y, d3z}) EXPECT_GT(d, 0.2f) << "period " << period;
    }
}

TEST(Noise, NonFiniteAndHugeInputsHaveDefinedValues) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    // NaN and the infinities count as 0; the y and z used alongside are off
    // the lattice, so the value at 0 is not merely the lattice's 0.5.
    for (float bad : {nan, inf, -inf}) {
        EXPECT_EQ(ofNoise(bad), 0.5f) << bad;
        EXPECT_EQ(ofSignedNoise(bad), 0.0f) << bad;
        EXPECT_EQ(ofNoise(bad, 0.3f), ofNoise(0.0f, 0.3f)) << bad;
        EXPECT_EQ(ofNoise(0.3f, bad), ofNoise(0.3f, 0.0f)) << bad;
        EXPECT_EQ(ofSignedNoise(bad, 0.3f, 0.6f), ofSignedNoise(0.0f, 0.3f, 0.6f)) << bad;
        EXPECT_EQ(ofSignedNoise(0.3f, 0.6f, bad), ofSignedNoise(0.3f, 0.6f, 0.0f)) << bad;
        EXPECT_EQ(ofNoise(bad, bad, bad), 0.5f) << bad;
    }
    // Huge values are whole numbers: the lattice point their exact value
    // modulo 256 names, on either side of the integer conversion's range.
    for (float huge : {2147483648.0f, -2147483648.0f, 9.3e18f, -9.3e18f, 1e30f, -1e30f, big, -big}) {
        const float wrapped = std::fmod(huge, 256.0f) + (huge < 0.0f ? 256.0f : 0.0f);
        EXPECT_EQ(ofNoise(huge), 0.5f) << huge;
        EXPECT_EQ(ofNoise(huge, 0.3f), ofNoise(wrapped, 0.3f)) << huge;
        EXPECT_EQ(ofSignedNoise(0.3f, huge, 0.6f), ofSignedNoise(0.3f, wrapped, 0.6f)) << huge;
        const float u = ofNoise(0.7f, 0.2f, huge);
        EXPECT_TRUE(u >= 0.0f && u <= 1.0f) << huge << ": " << u;
    }
    // Just below 2^31 the integer path still serves, and agrees with a wrap.
    EXPECT_EQ(ofNoise(2147483520.0f, 0.3f), ofNoise(128.0f, 0.3f));
}
