// Value mapping: linear mapping, clamping on rising and falling ranges, the
// empty input range's warning, NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "utils/ofMath.h"

namespace {
// Checks ofMap by its result and by what it prints, capturing stdout so that a stray warning fails
// a case as a wrong number does. The tests take usable ranges first, then ranges too narrow to
// divide by, then NaN as the value or as a bound.
constexpr float kHalfPi = 1.5707963705062866f;
// Ends in two newlines, as a logged message does when its text already ends in one.
const std::string kWarning = "OF_WARNING: ofMap: avoiding possible divide by zero, check inputMin and inputMax\n\n";
}  // namespace

TEST(Map, LinearMappingAndClamping) {
    // In the falling input row, 0.25 in 1..0 is (0.25 - 1) / (0 - 1) = 0.75 of the way, so 75 in
    // 0..100. The last row's range is only 1e-6 wide but must still be mapped, without a warning.
    const struct {
        float value, inMin, inMax, outMin, outMax;
        bool clamp;
        float expected;
    } cases[] = {
        {0.0f, -kHalfPi, kHalfPi, 0.0f, 255.0f, true, 127.5f},
        {2.0f, 0.0f, 1.0f, 0.0f, 10.0f, false, 20.0f},
        {2.0f, 0.0f, 1.0f, 0.0f, 10.0f, true, 10.0f},
        {-1.0f, 0.0f, 1.0f, 0.0f, 10.0f, true, 0.0f},
        {2.0f, 0.0f, 1.0f, 10.0f, 0.0f, true, 0.0f},    // computes -10 on a falling range
        {-1.0f, 0.0f, 1.0f, 10.0f, 0.0f, true, 10.0f},  // computes 20
        {0.5f, 0.0f, 1.0f, 10.0f, 0.0f, true, 5.0f},
        {0.25f, 1.0f, 0.0f, 0.0f, 100.0f, false, 75.0f},  // falling input range
        {5e-7f, 0.0f, 1e-6f, 10.0f, 20.0f, false, 15.0f},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const float got = ofMap(c.value, c.inMin, c.inMax, c.outMin, c.outMax, c.clamp);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FLOAT_EQ(got, c.expected) << c.value << " in [" << c.inMin << "," << c.inMax << "] -> [" << c.outMin
                                         << "," << c.outMax << "] clamp " << c.clamp;
    }
}

TEST(Map, EmptyInputRangeWarnsAndReturnsOutputMin) {
    // The range of 1e-8 is not exactly empty but counts as such, so the limit lies between that
    // and the 1e-6 mapped above.
    const struct {
        float inMin, inMax;
        bool clamp;
    } cases[] = {{3.0f, 3.0f, false}, {0.0f, 1e-8f, true}, {-2.0f, -2.0f, true}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const float got = ofMap(5.0f, c.inMin, c.inMax, 10.0f, 20.0f, c.clamp);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), kWarning) << c.inMin << ".." << c.inMax;
        EXPECT_EQ(got, 10.0f);
    }
}

TEST(Map, NotANumberPassesThroughUnclamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(ofMap(nan, 0.0f, 1.0f, 0.0f, 10.0f, true)));
    testing::internal::CaptureStdout();
    // A NaN bound makes the range's width NaN, and NaN never compares as less than a limit.
    EXPECT_TRUE(std::isnan(ofMap(1.0f, nan, 1.0f, 0.0f, 10.0f, true)));  // no warning for a NaN range
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
