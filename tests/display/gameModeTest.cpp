// Game-mode window setup on the X display: the mode string, the refusal
// logged, game mode entered anyway. Game mode brings its own window: no GL harness.

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstdlib>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "tests/support/callLog.h"

// Game-mode window creation. glutGameModeGet is wrapped so that the test
// can make GLUT refuse the mode; the other calls are recorded and forwarded.
namespace {
bool refuseGameMode = false;
}

extern "C" {
void __real_glutGameModeString(const char*);
int __real_glutGameModeGet(GLenum);
int __real_glutEnterGameMode();
void __real__Z22ofSetupGraphicDefaultsv();
int __real_glutCreateWindow(const char*);

void __wrap_glutGameModeString(const char* s) {
    callLog::add(std::string("gameModeString(") + s + ")");
    __real_glutGameModeString(s);
}
int __wrap_glutGameModeGet(GLenum what) {
    if (what == GLUT_GAME_MODE_POSSIBLE && refuseGameMode) return 0;
    return __real_glutGameModeGet(what);
}
int __wrap_glutEnterGameMode() {
    callLog::add("enterGameMode");
    return __real_glutEnterGameMode();
}
void __wrap__Z22ofSetupGraphicDefaultsv() {
    callLog::add("graphicDefaults");
    __real__Z22ofSetupGraphicDefaultsv();
}
int __wrap_glutCreateWindow(const char* title) {
    callLog::add("createWindow");
    return __real_glutCreateWindow(title);
}
}

TEST(GameMode, RefusedModeIsLoggedAndEnteredAnyway) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run through scripts/test";
    refuseGameMode = true;
    ofAppGlutWindow window;
    testing::internal::CaptureStdout();
    window.setupOpenGL(800, 600, OF_GAME_MODE);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "OF_ERROR: game mode error: selected format (800x600:32@60) not available \n\n");
    EXPECT_EQ(callLog::joined(), "gameModeString(800x600:32@60) enterGameMode");
    EXPECT_EQ(window.getWindowMode(), OF_GAME_MODE);
    EXPECT_EQ(requestedWidth, 0);  // untouched on this path
    EXPECT_EQ(requestedHeight, 0);
    EXPECT_EQ(windowW, glutGet(GLUT_WINDOW_WIDTH));
}
