// The display step: order of clearing, drawing, event and swap, the viewport,
// the clears without auto-clear, and the smoothed frame rate.

#include <gtest/gtest.h>

#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "graphics/ofGraphics.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

namespace {

using W = ofAppGlutWindow;

// Runs display steps with a recording app; restores the shared state after.
class DisplayStep : public testing::Test {
protected:
    // The window state lives in globals shared by the whole binary, so each test starts from the
    // same size, clear mode and setup-screen flag. nFrameCount is left out: tests that depend on
    // it set it themselves.
    void SetUp() override {
        callLog::clear();
        ofAppPtr = &app;
        ofSetBackgroundAuto(true);
        bNewScreenMode = false;
        bEnableSetupScreen = true;
        windowW = 1024;
        windowH = 768;
    }
    // Detaches the app before the fixture destroys it, so ofAppPtr never outlives the object. The
    // clock is thawed here as well, so a test that froze it cannot pass the frozen time on to the
    // next one.
    void TearDown() override {
        glRecorder::record(false);
        testClock::thaw();
        ofAppPtr = nullptr;
        ofSetBackgroundAuto(true);
        bNewScreenMode = false;
        requestedWidth = 1024;
        requestedHeight = 768;
        // Draws are stored even while recording is off, so the list would grow from test to test
        // without this.
        glRecorder::clearDraws();
    }
    // Runs one display step and returns its calls in order. Recording is on only around display(),
    // which keeps GL calls the test makes itself out of the result.
    std::string frame() {
        callLog::clear();
        glRecorder::record(true);
        W::display();
        glRecorder::record(false);
        return callLog::joined();
    }

    RecordingApp app;
    RecordingListeners listeners;
};

}  // namespace

TEST_F(DisplayStep, FrameOrderWithAutoClear) {
    nFrameCount = 10;
    EXPECT_EQ(frame(), "clear app.draw event.draw swap");
    EXPECT_EQ(nFrameCount, 11);
    const glRecorder::Viewport v = glRecorder::lastViewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.w, 1024);
    EXPECT_EQ(v.h, 768);
}

TEST_F(DisplayStep, ClearsToTheBackgroundColour) {
    nFrameCount = 10;
    // With auto-clear on this only stores the colour, so the frame's own clear has to bring it to
    // GL: 51/255 = 0.2 and 102/255 = 0.4.
    ofBackground(51, 102, 0);
    frame();
    float clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.2f);
    EXPECT_FLOAT_EQ(clear[1], 0.4f);
    EXPECT_EQ(clear[2], 0.0f);
    EXPECT_EQ(clear[3], 1.0f);
    ofBackground(0, 0, 0);
}

TEST_F(DisplayStep, WithoutAutoClearOnlyFirstFramesAndResizesClear) {
    ofSetBackgroundAuto(false);
    // Two counters each ask for three clears. nFrameCount 0, 1, 2 gives the clear before drawing,
    // and nFramesSinceWindowResized 0, 1, 2 the one after it. The fourth frame has neither.
    nFrameCount = 0;
    nFramesSinceWindowResized = 0;
    const std::string both = "clear app.draw event.draw clear swap";
    const std::string none = "app.draw event.draw swap";
    const std::string after = "app.draw event.draw clear swap";
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), none);
    // The size is unchanged, yet the callback restarts the resize count. nFrameCount is already 4,
    // so only the clear after drawing comes back, again for three frames.
    W::resize_cb(1024, 768);
    callLog::clear();
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), none);
}

TEST_F(DisplayStep, NoAppStillClearsDrawsEventAndCounts) {
    ofAppPtr = nullptr;
    nFrameCount = 5;
    EXPECT_EQ(frame(), "clear event.draw swap");
    EXPECT_EQ(nFrameCount, 6);
}

TEST_F(DisplayStep, ZeroHeightGivesOnePixelViewport) {
    windowH = 0;
    frame();
    EXPECT_EQ(glRecorder::lastViewport().h, 1);
    EXPECT_EQ(glRecorder::lastViewport().w, 1024);
}

TEST_F(DisplayStep, FrameRateIsSmoothedAndSkipsVanishingIntervals) {
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    // With elapsed time at 0 and the last stamp at 0, the first advance is the whole interval: 1 /
    // 0.02 s = 50, and 0.9 * 60 + 0.1 * 50 = 59.
    timeThen = 0.0f;
    frameRate = 60.0f;

    testClock::advanceMillis(20);  // 50 fps
    frame();
    EXPECT_FLOAT_EQ(frameRate, 59.0f);
    // The interval is worked out in float and then widened, so the expected value is the double of
    // 0.02f and not 0.02.
    EXPECT_DOUBLE_EQ(lastFrameTime, static_cast<double>(0.02f));
    EXPECT_EQ(timeThen, 0.02f);

    // A rate of 1 / 0 would be infinite, so the smoothed rate keeps its value, while lastFrameTime
    // still takes the zero interval.
    frame();  // same clock reading: dt 0
    EXPECT_FLOAT_EQ(frameRate, 59.0f);
    EXPECT_EQ(lastFrameTime, 0.0);

    testClock::advanceMillis(10);  // 100 fps
    frame();
    EXPECT_NEAR(frameRate, 0.9f * 59.0f + 10.0f, 1e-3);
}

TEST_F(DisplayStep, SetupScreenCanBeSwitchedOff) {
    W window;
    ofAppPtr = &app;
    bNewScreenMode = false;
    auto translationAfterFrame = [&] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Plants a marker in the modelview matrix. Element 12 is the x translation in GL's
        // column-major order, so it still reads 3 only if the frame did not load a matrix of its
        // own.
        glTranslatef(3.0f, 0.0f, 0.0f);
        frame();
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return m[12];
    };
    window.disableSetupScreen();
    EXPECT_EQ(translationAfterFrame(), 3.0f);  // left alone
    window.enableSetupScreen();
    EXPECT_NE(translationAfterFrame(), 3.0f);  // replaced by the screen setup
}
