// Setting a frame rate: the pacing period it gives, the smoothed rate it
// restarts, and turning pacing off.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"

TEST(FrameRate, SetsPeriodAndRestartsAverage) {
    ofAppGlutWindow window;
    const struct {
        float rate;
        int millis;
    } cases[] = {{60.0f, 16}, {30.0f, 33}, {24.0f, 41}, {1000.0f, 1}, {0.5f, 2000}};
    for (const auto& c : cases) {
        window.setFrameRate(c.rate);
        EXPECT_TRUE(bFrameRateSet);
        EXPECT_EQ(millisForFrame, c.millis) << c.rate;
        EXPECT_EQ(window.getFrameRate(), c.rate);
    }
    window.setFrameRate(24.0f);
    window.setFrameRate(0.0f);
    EXPECT_FALSE(bFrameRateSet);
    EXPECT_EQ(millisForFrame, 41);
    EXPECT_EQ(window.getFrameRate(), 24.0f);
}

// A rate with no whole-millisecond period (not a number, infinite, or so
// small that the period overflows an int) is refused with a warning, and
// pacing stays as it was, on or off.
TEST(FrameRate, RateWithoutAPeriodIsIgnoredWithAWarning) {
    const float inf = std::numeric_limits<float>::infinity();
    const float rates[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e-9f, -1e-9f, 1e-40f};
    ofAppGlutWindow window;
    for (bool pacing : {true, false}) {
        for (float rate : rates) {
            window.setFrameRate(30.0f);
            if (!pacing) window.setFrameRate(0.0f);
            testing::internal::CaptureStdout();
            window.setFrameRate(rate);
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(bFrameRateSet, pacing) << rate;
            EXPECT_EQ(millisForFrame, 33) << rate;
            EXPECT_EQ(window.getFrameRate(), 30.0f) << rate;
            EXPECT_EQ(out.rfind("OF_WARNING: ", 0), 0u) << rate << ": " << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        }
    }
}
