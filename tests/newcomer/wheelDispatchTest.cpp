// The mouse wheel through the GLUT window's mouse callback: each wheel
// button still presses and releases as any button does, and its press also
// scrolls, in the application and then the core event.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "events/ofEvents.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"

namespace {

class Wheel : public testing::Test {
protected:
    void SetUp() override {
        callLog::clear();
        ofAppPtr = &app;
        nFrameCount = 1;
        buttonInUse = 0;
    }
    void TearDown() override { ofAppPtr = nullptr; }

    RecordingApp app;
    RecordingListeners listeners;
};

using W = ofAppGlutWindow;

}  // namespace

TEST_F(Wheel, WheelButtonsPressReleaseAndScroll) {
    struct Case {
        int button;
        const char* scroll;  // the scroll's arguments after the press, or none
    };
    const Case cases[] = {
        {3, "(5,6,0,1)"}, {4, "(5,6,0,-1)"},           {5, "(5,6,-1,0)"},
        {6, "(5,6,1,0)"}, {GLUT_LEFT_BUTTON, nullptr}, {GLUT_RIGHT_BUTTON, nullptr},
        {7, nullptr},
    };
    for (const Case& c : cases) {
        callLog::clear();
        W::mouse_cb(c.button, GLUT_DOWN, 5, 6);
        W::mouse_cb(c.button, GLUT_UP, 5, 6);
        const std::string b = std::to_string(c.button);
        std::string want = "app.mousePressed(5,6,";
        want.append(b).append(") event.mousePressed(5,6,").append(b).append(") ");
        if (c.scroll != nullptr) {
            want.append("app.mouseScrolled")
                .append(c.scroll)
                .append(" event.mouseScrolled")
                .append(c.scroll)
                .append(" ");
        }
        want.append("app.mouseReleased(5,6,").append(b).append(") app.mouseReleased() event.mouseReleased(5,6,");
        want.append(b).append(")");
        EXPECT_EQ(callLog::joined(), want) << "button " << c.button;
        EXPECT_EQ(buttonInUse, c.button);
    }
}

TEST_F(Wheel, ScrollWaitsForTheFirstFrameAndFiresWithoutAnApp) {
    nFrameCount = 0;
    W::mouse_cb(3, GLUT_DOWN, 1, 2);
    EXPECT_EQ(callLog::joined(), "");
    nFrameCount = 1;
    ofAppPtr = nullptr;
    W::mouse_cb(4, GLUT_DOWN, 1, 2);
    EXPECT_EQ(callLog::joined(), "event.mousePressed(1,2,4) event.mouseScrolled(1,2,0,-1)");
}
