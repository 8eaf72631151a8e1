#include <gtest/gtest.h>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"

TEST(WindowState, ConstructionResetsSharedState) {
    nFrameCount = 9;
    frameRate = 3.0f;
    bFrameRateSet = true;
    bEnableSetupScreen = false;
    windowMode = 1;
    windowW = 321;

    ofAppGlutWindow window;
    EXPECT_EQ(window.getFrameNum(), 0);
    EXPECT_EQ(window.getFrameRate(), 60.0f);
    EXPECT_EQ(window.getLastFrameTime(), 0.0);
    EXPECT_EQ(window.getWindowMode(), 0);
    EXPECT_TRUE(bEnableSetupScreen);
    EXPECT_FALSE(bFrameRateSet);
    EXPECT_TRUE(bNewScreenMode);
    EXPECT_EQ(nonFullScreenX, -1);
    EXPECT_EQ(nonFullScreenY, -1);
    EXPECT_EQ(windowW, 321);  // the size is GLUT's, not the constructor's
    EXPECT_TRUE(window.displayModeString.empty());
    EXPECT_EQ(window.getWindowSize().x, 321.0f);
    EXPECT_EQ(window.getWindowSize().z, 0.0f);
}

TEST(WindowState, FrameRateSetsPeriodAndRestartsAverage) {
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

TEST(WindowState, ScreenModeRequests) {
    ofAppGlutWindow window;
    struct Step {
        int modeBefore;
        int request;  // 0 toggle, 1 setFullscreen(true), 2 setFullscreen(false)
        int modeAfter;
        bool pending;
    };
    const Step steps[] = {
        {0, 0, 1, true},  {1, 0, 0, true},  {0, 1, 1, true},  {1, 1, 1, false}, {1, 2, 0, true},
        {0, 2, 0, false}, {2, 0, 2, false}, {2, 1, 2, false}, {2, 2, 2, false},
    };
    for (const Step& s : steps) {
        windowMode = s.modeBefore;
        bNewScreenMode = false;
        if (s.request == 0) window.toggleFullscreen();
        if (s.request == 1) window.setFullscreen(true);
        if (s.request == 2) window.setFullscreen(false);
        EXPECT_EQ(window.getWindowMode(), s.modeAfter) << s.modeBefore << "/" << s.request;
        EXPECT_EQ(bNewScreenMode, s.pending) << s.modeBefore << "/" << s.request;
    }
}

TEST(WindowState, SetupScreenSwitch) {
    ofAppGlutWindow window;
    window.disableSetupScreen();
    EXPECT_FALSE(bEnableSetupScreen);
    window.enableSetupScreen();
    EXPECT_TRUE(bEnableSetupScreen);
}
