// The frame-drawn listener of the shared frame cycle in the GLUT window: one
// call a frame, after drawing and its clears, right before the swap.
// Touches the GLUT window's globals.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofSaveFrame.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"

namespace {

class Listener : public ofFrameDrawnListener {
public:
    explicit Listener(const char* name_ = "listener") : name(name_) {}
    void frameDrawn(int frameNum) override { callLog::add(name + "(" + std::to_string(frameNum) + ")"); }
    std::string name;
};

// Takes itself off the list while it is being told.
class OneShot : public ofFrameDrawnListener {
public:
    void frameDrawn(int /*frameNum*/) override {
        callLog::add("oneShot");
        ofRemoveFrameDrawnListener(this);
    }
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

// Several listeners, told in the order added: a sketch's own and frame saving
// both in the same frame, whichever came first; one that removes itself
// while told does not make the next one miss the frame.
TEST(FrameDrawnListener, SketchListenerAndFrameSavingBothFire) {
    RecordingApp app;
    RecordingListeners listeners;
    ofAppPtr = &app;
    bNewScreenMode = false;
    windowW = 1024;
    windowH = 768;
    Listener sketch("sketch");
    Listener added("added");
    OneShot oneShot;

    ofSetFrameDrawnListener(&sketch);
    char path[] = "/tmp/rings-saveframe-XXXXXX.png";
    const int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    std::remove(path);
    ofSaveFrame(path);
    nFrameCount = 20;
    EXPECT_EQ(frame(), "clear app.draw event.draw sketch(20) swap");
    EXPECT_EQ(access(path, F_OK), 0) << "the frame was saved in the same frame";
    std::remove(path);

    ofAddFrameDrawnListener(&oneShot);
    ofAddFrameDrawnListener(&added);
    ofAddFrameDrawnListener(&added);  // once only
    nFrameCount = 20;
    EXPECT_EQ(frame(), "clear app.draw event.draw sketch(20) oneShot added(20) swap");
    nFrameCount = 20;
    EXPECT_EQ(frame(), "clear app.draw event.draw sketch(20) added(20) swap");

    ofSetFrameDrawnListener(nullptr);  // takes off its own listener only
    nFrameCount = 20;
    EXPECT_EQ(frame(), "clear app.draw event.draw added(20) swap");
    ofRemoveFrameDrawnListener(&added);
    nFrameCount = 20;
    EXPECT_EQ(frame(), "clear app.draw event.draw swap");
    ofAppPtr = nullptr;
}
