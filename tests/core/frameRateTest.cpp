// Setting a frame rate: the pacing period it gives, the smoothed rate it
// restarts, and turning pacing off.

#include <gtest/gtest.h>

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
