// The maths helpers: the constants (float, correctly rounded), distances,
// clamping, interpolation, normalising, wrapping, ranges, degrees, and noise
// in octaves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "utils/ofMath.h"

namespace {
// Holds the maths helpers to worked values, mostly in tables of cases, with sweeps where a rule
// must hold over many inputs: wrapping stays below its upper bound, noise stays within its range.
// The fractal noise tests build their expected values from plain noise or compare two calls with
// each other, so they do not depend on particular noise values.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(MathConstants, AreTheNearestFloats) {
    static_assert(std::is_same<decltype(PI), const float>::value, "float, so that float arithmetic stays float");
    // A double constant would turn this product, and arithmetic like it, into double.
    static_assert(std::is_same<decltype(TWO_PI * 1.0f), float>::value, "");
    // The expected values are worked out in double and rounded to float once; starting from an
    // already rounded PI could land on a neighbouring float.
    EXPECT_EQ(PI, static_cast<float>(M_PI));
    EXPECT_EQ(TWO_PI, static_cast<float>(2.0 * M_PI));
    EXPECT_EQ(HALF_PI, static_cast<float>(M_PI / 2.0));
    EXPECT_EQ(DEG_TO_RAD, static_cast<float>(M_PI / 180.0));
    EXPECT_EQ(RAD_TO_DEG, static_cast<float>(180.0 / M_PI));
    // Reachable by their namespace's name too, for a program with a PI of its own.
    EXPECT_EQ(ofMathConstants::PI, PI);

    // Compiles only while both conversions can be evaluated at compile time.
    static_assert(ofDegToRad(1.0f) == DEG_TO_RAD && ofRadToDeg(1.0f) == RAD_TO_DEG, "one factor each");
    EXPECT_FLOAT_EQ(ofDegToRad(180), PI);
    EXPECT_FLOAT_EQ(ofDegToRad(-90), -HALF_PI);
    EXPECT_FLOAT_EQ(ofRadToDeg(PI), 180);
    EXPECT_FLOAT_EQ(ofRadToDeg(TWO_PI), 360);
}

TEST(MathHelpers, Distances) {
    EXPECT_FLOAT_EQ(ofDist(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(ofDist(3, 4, 0, 0), 5);
    EXPECT_FLOAT_EQ(ofDist(-1, -1, -1, -1), 0);
    EXPECT_FLOAT_EQ(ofDistSquared(1, 1, 4, 5), 25);
    // Six arguments are two points of x, y, z: the differences 2, 3 and 6 give 4 + 9 + 36 = 49,
    // whose root is 7.
    EXPECT_FLOAT_EQ(ofDist(1, 1, 1, 3, 4, 7), 7);
    EXPECT_FLOAT_EQ(ofDistSquared(1, 1, 1, 3, 4, 7), 49);
}

TEST(MathHelpers, ClampLerpNormalize) {
    struct Case {
        float value, a, b;
        float clamped, normalized;
    };
    // Clamping takes the bounds in either order, while normalising keeps their direction: 2.5 in
    // 10..0 is (2.5 - 10) / (0 - 10) = 0.75. An empty range normalises to 0 instead of dividing by
    // zero.
    const Case cases[] = {
        {5, 0, 10, 5, 0.5f}, {-1, 0, 10, 0, 0},  {11, 0, 10, 10, 1},
        {0, 0, 10, 0, 0},    {10, 0, 10, 10, 1}, {2.5f, 10, 0, 2.5f, 0.75f},  // bounds reversed
        {-1, 10, 0, 0, 1},   {11, 10, 0, 10, 0}, {3, 3, 3, 3, 0},             // empty range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ofClamp(c.value, c.a, c.b), c.clamped) << c.value << " " << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(ofNormalize(c.value, c.a, c.b), c.normalized) << c.value << " " << c.a << " " << c.b;
    }
    EXPECT_TRUE(std::isnan(ofClamp(kNaN, 0, 1)));

    struct LerpCase {
        float start, stop, amount, want;
    };
    // The amount is not clamped: -0.5 from -4 to 4 gives -4 - 0.5 * 8 = -8.
    const LerpCase lerps[] = {
        {0, 10, 0, 0}, {0, 10, 1, 10}, {0, 10, 0.5f, 5}, {10, 0, 0.25f, 7.5f}, {0, 10, 1.5f, 15}, {-4, 4, -0.5f, -8},
    };
    for (const LerpCase& c : lerps) EXPECT_FLOAT_EQ(ofLerp(c.start, c.stop, c.amount), c.want);
}

TEST(MathHelpers, WrapStaysInTheHalfOpenRange) {
    struct Case {
        float value, from, to, want;
    };
    // The lower bound belongs to the range and the upper does not, so 360 becomes 0. In -1..1, 5
    // lies three whole widths of 2 above -1 and lands on -1. Reversed bounds act as if in order.
    const Case cases[] = {
        {370, 0, 360, 10},   {-10, 0, 360, 350}, {360, 0, 360, 0},    {0, 0, 360, 0},    {725, 0, 360, 5},
        {-720, 0, 360, 0},   {5, -1, 1, -1},     {0.5f, -1, 1, 0.5f}, {370, 360, 0, 10},  // reversed bounds
        {7, 3, 3, 3},                                                                     // empty range
        {-1e-7f, 0, 360, 0},  // rounds up to 360 on the way, which lies outside
    };
    for (const Case& c : cases) {
        const float w = ofWrap(c.value, c.from, c.to);
        EXPECT_FLOAT_EQ(w, c.want) << c.value << " in " << c.from << ".." << c.to;
    }
    // Sweeps from -1000 to about 998 in uneven steps, to catch a result that rounding pushes onto
    // PI itself.
    for (int i = 0; i < 5400; i++) {
        const float v = -1000.0f + static_cast<float>(i) * 0.37f;
        const float w = ofWrap(v, -PI, PI);
        EXPECT_GE(w, -PI) << v;
        EXPECT_LT(w, PI) << v;
    }
    EXPECT_TRUE(std::isnan(ofWrap(kInf, 0, 1)));
    EXPECT_TRUE(std::isnan(ofWrap(kNaN, 0, 1)));
}

TEST(MathHelpers, InRangeIncludesBothBounds) {
    struct Case {
        float value, a, b;
        bool want;
    };
    // NaN fails every comparison, so it is in no range.
    const Case cases[] = {
        {5, 0, 10, true}, {0, 0, 10, true},   {10, 0, 10, true}, {-0.1f, 0, 10, false}, {10.1f, 0, 10, false},
        {5, 10, 0, true}, {11, 10, 0, false}, {3, 3, 3, true},   {kNaN, 0, 10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ofInRange(c.value, c.a, c.b), c.want) << c.value << " " << c.a << " " << c.b;
}

TEST(FractalNoise, OneOctaveIsPlainNoise) {
    for (int i = 0; i < 22; i++) {
        const float t = -3.1f + static_cast<float>(i) * 0.29f;
        // One octave has weight 1 and is divided by a total of 1, so the match is exact and the
        // falloff does not matter.
        EXPECT_EQ(ofFractalNoise(t, 1, 0.5f), ofNoise(t));
        EXPECT_EQ(ofFractalNoise(t, 0.7f, 1, 0.5f), ofNoise(t, 0.7f));
        EXPECT_EQ(ofFractalNoise(t, 0.7f, -2.2f, 1, 0.5f), ofNoise(t, 0.7f, -2.2f));
        EXPECT_EQ(ofSignedFractalNoise(t, 1, 0.5f), ofSignedNoise(t));
        EXPECT_EQ(ofSignedFractalNoise(t, 0.7f, 1, 0.5f), ofSignedNoise(t, 0.7f));
        EXPECT_EQ(ofSignedFractalNoise(t, 0.7f, -2.2f, 1, 0.5f), ofSignedNoise(t, 0.7f, -2.2f));
    }
}

TEST(FractalNoise, IsTheWeightedMeanOfDoublingFrequencies) {
    const float x = 1.37f, y = -0.41f, z = 2.9f;
    // Three octaves, falloff 0.5: weights 1, 0.5, 0.25 at frequencies 1, 2, 4.
    const float want3 =
        (ofNoise(x, y, z) + 0.5f * ofNoise(2 * x, 2 * y, 2 * z) + 0.25f * ofNoise(4 * x, 4 * y, 4 * z)) / 1.75f;
    EXPECT_FLOAT_EQ(ofFractalNoise(x, y, z, 3, 0.5f), want3);
    const float want1 = (ofNoise(x) + 0.25f * ofNoise(2 * x)) / 1.25f;
    EXPECT_FLOAT_EQ(ofFractalNoise(x, 2, 0.25f), want1);
    // Dividing by the total weight makes this a true mean, so stretching it from 0..1 to -1..1
    // equals averaging signed octaves, as the next check does.
    EXPECT_FLOAT_EQ(ofSignedFractalNoise(x, 2, 0.25f), want1 * 2 - 1);
    EXPECT_FLOAT_EQ(ofSignedFractalNoise(x, y, 2, 0.25f),
                    (ofSignedNoise(x, y) + 0.25f * ofSignedNoise(2 * x, 2 * y)) / 1.25f);
}

TEST(FractalNoise, ArgumentsOutsideTheirRangeAreClamped) {
    const float x = 3.3f, y = 0.9f;
    // Octaves are held to 1..16 and falloff to 0..1, with NaN counting as 0. At falloff 0 the
    // further octaves weigh nothing, so six of them equal one.
    const float one = ofFractalNoise(x, y, 1, 0.5f);
    EXPECT_EQ(ofFractalNoise(x, y, 0, 0.5f), one);
    EXPECT_EQ(ofFractalNoise(x, y, -5, 0.5f), one);
    EXPECT_EQ(ofFractalNoise(x, y, 6, 0.0f), one);
    EXPECT_EQ(ofFractalNoise(x, y, 6, -1.0f), one);
    EXPECT_EQ(ofFractalNoise(x, y, 6, kNaN), one);
    EXPECT_EQ(ofFractalNoise(x, y, 6, 3.0f), ofFractalNoise(x, y, 6, 1.0f));
    EXPECT_EQ(ofFractalNoise(x, y, 1000, 0.5f), ofFractalNoise(x, y, 16, 0.5f));
    // Shows that the sixteenth octave really counts: at falloff 0.9 it still weighs 0.9^15, about
    // 0.21.
    EXPECT_NE(ofFractalNoise(x, y, 16, 0.9f), ofFractalNoise(x, y, 15, 0.9f));
}

TEST(FractalNoise, StaysInRangeAndAddsDetail) {
    // More octaves: the same range, but more change between close samples.
    double stepChange1 = 0.0, stepChange6 = 0.0;
    const float step = 0.01f;
    for (int i = 0; i < 4000; i++) {
        const float x = static_cast<float>(i) * 0.0731f - 100.0f;
        const float y = static_cast<float>(i % 97) * 0.113f;
        for (int octaves : {1, 3, 6, 16}) {
            const float n = ofFractalNoise(x, y, octaves, 0.6f);
            // ASSERT ends the test at the first bad sample instead of reporting thousands.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            const float s = ofSignedFractalNoise(x, y, octaves, 0.6f);
            ASSERT_GE(s, -1.0f);
            ASSERT_LE(s, 1.0f);
        }
        stepChange1 += std::fabs(ofFractalNoise(x + step, y, 1, 0.6f) - ofFractalNoise(x, y, 1, 0.6f));
        // Octave k, from 0, has 2^k times the slope at 0.6^k the weight, so 1.2^k. The root of the
        // summed squares over six octaves is about 4.24; divided by the total weight of 2.38 that
        // gives 1.78.
        stepChange6 += std::fabs(ofFractalNoise(x + step, y, 6, 0.6f) - ofFractalNoise(x, y, 6, 0.6f));
    }
    // The finer octaves' slopes add with random signs: about 1.8 times the
    // change for these weights (exactly 1 if no octave were finer).
    EXPECT_GT(stepChange6, 1.4 * stepChange1);
}
