// Screen-mode changes carried out by the next frame: full screen, back to the
// window's size and position, game mode applying nothing.

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>
#include <utility>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "tests/support/callLog.h"

// The window calls that carry out a screen-mode change, recorded and
// forwarded. This binary has a window of its own, since the changes are real.
extern "C" {
void __real_glutFullScreen();
void __real_glutReshapeWindow(int, int);
void __real_glutPositionWindow(int, int);
void __real_SetSystemUIMode(int, int);

void __wrap_glutFullScreen() {
    callLog::add("fullscreen");
    __real_glutFullScreen();
}
void __wrap_glutReshapeWindow(int w, int h) {
    callLog::add("reshape(" + std::to_string(w) + "," + std::to_string(h) + ")");
    __real_glutReshapeWindow(w, h);
}
void __wrap_glutPositionWindow(int x, int y) {
    callLog::add("position(" + std::to_string(x) + "," + std::to_string(y) + ")");
    __real_glutPositionWindow(x, y);
}
void __wrap_SetSystemUIMode(int mode, int options) {
    callLog::add("uimode(" + std::to_string(mode) + "," + std::to_string(options) + ")");
    __real_SetSystemUIMode(mode, options);
}
}

namespace {

std::string displayed() {
    callLog::clear();
    ofAppGlutWindow::display();
    return callLog::joined();
}

}  // namespace

// One walk through the states, in order: each step builds on the last.
TEST(ScreenMode, ChangesAreAppliedByTheNextFrame) {
    ofAppGlutWindow window;  // the shared state is the window's, not this object's
    windowMode = OF_WINDOW;
    bNewScreenMode = true;
    requestedWidth = 1024;
    requestedHeight = 768;
    nFrameCount = 0;

    // First frame: the windowed size is applied, but no saved position yet.
    EXPECT_EQ(displayed(), "reshape(1024,768) uimode(0,0)");
    EXPECT_FALSE(bNewScreenMode);
    EXPECT_EQ(displayed(), "");

    window.setFullscreen(true);
    const int x = glutGet(GLUT_WINDOW_X);
    const int y = glutGet(GLUT_WINDOW_Y);
    EXPECT_EQ(displayed(), "fullscreen uimode(3,0)");
    EXPECT_EQ(nonFullScreenX, x);
    EXPECT_EQ(nonFullScreenY, y);

    // A shape asked for while full screen is what leaving it restores; the
    // reported size waits for GLUT's reshape notification.
    callLog::clear();
    window.setWindowShape(800, 600);
    EXPECT_EQ(callLog::joined(), "reshape(800,600)");
    EXPECT_EQ(window.getWindowSize().x, static_cast<float>(windowW));
    EXPECT_NE(windowW, 800);

    window.toggleFullscreen();
    EXPECT_EQ(window.getWindowMode(), OF_WINDOW);
    EXPECT_EQ(displayed(),
              "reshape(800,600) position(" + std::to_string(x) + "," + std::to_string(y) + ") uimode(0,0)");

    // Game mode never applies anything and keeps the change pending.
    windowMode = OF_GAME_MODE;
    bNewScreenMode = true;
    window.toggleFullscreen();
    EXPECT_EQ(displayed(), "");
    EXPECT_TRUE(bNewScreenMode);
    windowMode = OF_WINDOW;
    bNewScreenMode = false;
}

// A window object made after the window is open resets the size to restore
// to 0 x 0; X refuses a window of that size (BadValue ends the program), so
// the next frame must not ask for it, nor must a shape of no size.
TEST(ScreenMode, SecondWindowObjectAsksForNoEmptyWindow) {
    // GLUT sends pending window changes from its event loop; the position
    // query waits for the server's reply, by which time X has judged them.
    glutDisplayFunc([] {});
    auto sendToX = [] {
        glutMainLoopEvent();
        glutGet(GLUT_WINDOW_X);
    };

    ofAppGlutWindow second;
    EXPECT_EQ(requestedWidth, 0);
    EXPECT_TRUE(bNewScreenMode);
    EXPECT_EQ(displayed(), "uimode(0,0)");
    EXPECT_FALSE(bNewScreenMode);
    sendToX();

    for (auto shape : {std::make_pair(0, 600), std::make_pair(800, -1)}) {
        callLog::clear();
        second.setWindowShape(shape.first, shape.second);
        EXPECT_EQ(callLog::joined(), "");
        sendToX();
    }
    // Still here: X accepted every request.
    EXPECT_GT(glutGet(GLUT_WINDOW_WIDTH), 0);
}
