// The frame-drawn listener of the shared frame cycle in the GLUT window: one
// call a frame, after drawing and its clears, right before the swap.
// Touches the GLUT window's globals.

#include <gtest/gtest.h>

#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofGraphics.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"

namespace {

class Listener : public ofFrameDrawnListener {
public:
    void frameDrawn(int frameNum) override { callLog::add("listener(" + std::to_string(frameNum) + ")"); }
};

std::string frame() {
    callLog::clear();
    glRecorder::record(true);
    ofAppGlutWindow::display();
    glRecorder::record(false);
    return callLog::joined();
}

}  // namespace

TEST(FrameDrawnListener, CalledOnceAFrameRightBeforeTheSwap) {
    RecordingApp app;
    RecordingListeners listeners;
    ofAppPtr = &app;
    bNewScreenMode = false;
    windowW = 1024;
    windowH = 768;
    Listener listener;

    nFrameCount = 10;
    EXPECT_EQ(frame(), "clear app.draw event.draw swap") << "none by default";
    ofSetFrameDrawnListener(&listener);
    EXPECT_EQ(frame(), "clear app.draw event.draw listener(11) swap");

    // After the clear that blanks the frames following a resize, too.
    bBakgroundAuto = false;
    nFramesSinceWindowResized = 0;
    EXPECT_EQ(frame(), "app.draw event.draw clear listener(12) swap");
    bBakgroundAuto = true;

    ofSetFrameDrawnListener(nullptr);
    EXPECT_EQ(frame(), "clear app.draw event.draw swap");
    ofAppPtr = nullptr;
}
