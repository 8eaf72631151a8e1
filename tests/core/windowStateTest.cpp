// The window's shared state: what construction resets and what it leaves,
// and the screen-mode requests that only record a wish for the next frame.

#include <gtest/gtest.h>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"

// The shared variables are first given values that the constructor has to replace, so a reset it
// leaves out would show. windowW is the exception: its 321 must survive.
TEST(WindowState, ConstructionResetsSharedState) {
    nFrameCount = 9;
    frameRate = 3.0f;
    bFrameRateSet = true;
    bEnableSetupScreen = false;
    windowMode = OF_FULLSCREEN;
    windowW = 321;

    ofAppGlutWindow window;
    EXPECT_EQ(window.getFrameNum(), 0);
    EXPECT_EQ(window.getFrameRate(), 60.0f);
    EXPECT_EQ(window.getLastFrameTime(), 0.0);
    EXPECT_EQ(window.getWindowMode(), OF_WINDOW);
    EXPECT_TRUE(bEnableSetupScreen);
    EXPECT_FALSE(bFrameRateSet);
    EXPECT_TRUE(bNewScreenMode);
    EXPECT_EQ(nonFullScreenX, -1);
    EXPECT_EQ(nonFullScreenY, -1);
    EXPECT_EQ(windowW, 321);  // the size is GLUT's, not the constructor's
    EXPECT_TRUE(window.displayModeString.empty());
    // The size is read from the shared windowW, not from a copy in the window, so it shows the 321
    // set before construction.
    EXPECT_EQ(window.getWindowSize().x, 321.0f);
    EXPECT_EQ(window.getWindowSize().z, 0.0f);
}

TEST(WindowState, ScreenModeRequests) {
    ofAppGlutWindow window;
    enum Request {
        Toggle,
        FullscreenOn,
        FullscreenOff
    };
    // A request is pending only if it changes the mode: asking for fullscreen when already there
    // records nothing. In game mode each request is ignored and the mode stays.
    struct Step {
        int modeBefore;
        Request request;
        int modeAfter;
        bool pending;
    };
    const Step steps[] = {
        {OF_WINDOW, Toggle, OF_FULLSCREEN, true},           {OF_FULLSCREEN, Toggle, OF_WINDOW, true},
        {OF_WINDOW, FullscreenOn, OF_FULLSCREEN, true},     {OF_FULLSCREEN, FullscreenOn, OF_FULLSCREEN, false},
        {OF_FULLSCREEN, FullscreenOff, OF_WINDOW, true},    {OF_WINDOW, FullscreenOff, OF_WINDOW, false},
        {OF_GAME_MODE, Toggle, OF_GAME_MODE, false},        {OF_GAME_MODE, FullscreenOn, OF_GAME_MODE, false},
        {OF_GAME_MODE, FullscreenOff, OF_GAME_MODE, false},
    };
    for (const Step& s : steps) {
        windowMode = s.modeBefore;
        // Cleared before each request, because construction leaves it true and an earlier step may
        // have set it. A true value afterwards can then only come from this step.
        bNewScreenMode = false;
        if (s.request == Toggle) window.toggleFullscreen();
        if (s.request == FullscreenOn) window.setFullscreen(true);
        if (s.request == FullscreenOff) window.setFullscreen(false);
        EXPECT_EQ(window.getWindowMode(), s.modeAfter) << s.modeBefore << "/" << s.request;
        EXPECT_EQ(bNewScreenMode, s.pending) << s.modeBefore << "/" << s.request;
    }
}
