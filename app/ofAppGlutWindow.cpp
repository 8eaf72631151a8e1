// The GLUT window: window creation, callback registration, the frame loop and
// the window controls. Touches GLUT, the swap interval, the window globals
// (ofAppGlutWindowState.h), the application and the core events.
//
// One frame, in the order GLUT calls the two callbacks:
//   idle_cb  1. pace to the target rate (only with a rate set, from frame 1 on;
//               a sleep of 0 when exactly on time, on purpose)
//            2. stamp prevMillis, read after the sleep  3. application update
//            4. update event  5. glutPostRedisplay
//   display  1. apply a pending screen-mode change (never in game mode)
//            2. viewport of the window size, the height raised to 1 if it is
//               0 or less (only the height, on purpose)
//            3. clear to the background when auto-clear is on, and always for
//               frames 0, 1 and 2 (on purpose: the buffers start undefined)
//            4. ofSetupScreen, unless disabled  5. application draw
//            6. draw event  7. without auto-clear, clear again (after drawing)
//               for the 3 frames after initializeWindow or a resize
//            8. glutSwapBuffers  9. frame count and smoothed frame rate (the
//               first frame's interval includes setup, on purpose)
#include "app/ofAppGlutWindow.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/ofAppGlutWindowState.h"
#include "app/ofFrameCycle.h"
#include "app/ofRendererKind.h"
#include "app/ofScreenModeChange.h"
#include "graphics/ofGraphics.h"
#include "platform/swapInterval.h"
#include "platform/systemUIMode.h"
#include "utils/ofUtils.h"

int windowMode = OF_WINDOW;
bool bNewScreenMode = true;
int nFrameCount = 0;
float frameRate = 60.0f;
double lastFrameTime = 0.0;
float timeThen = 0.0f;
bool bFrameRateSet = false;
int millisForFrame = 0;
int prevMillis = 0;
bool bEnableSetupScreen = true;
int requestedWidth = 0;
int requestedHeight = 0;
int nonFullScreenX = -1;
int nonFullScreenY = -1;
int windowW = 0;
int windowH = 0;
int buttonInUse = 0;
int nFramesSinceWindowResized = 0;
ofBaseApp* ofAppPtr = nullptr;

namespace {

void applyPendingScreenMode() {
    if (windowMode == OF_FULLSCREEN) {
        nonFullScreenX = glutGet(GLUT_WINDOW_X);
        nonFullScreenY = glutGet(GLUT_WINDOW_Y);
        glutFullScreen();
        SetSystemUIMode(kUIModeAllHidden, 0);
    } else if (windowMode == OF_WINDOW) {
        // X refuses a window of no size, which would end the program: a
        // window object made after the window opened leaves 0 x 0 here.
        if (requestedWidth > 0 && requestedHeight > 0) glutReshapeWindow(requestedWidth, requestedHeight);
        // Before the first frame there is no saved position to go back to.
        if (nFrameCount > 0) glutPositionWindow(nonFullScreenX, nonFullScreenY);
        SetSystemUIMode(kUIModeNormal, 0);
    }
    bNewScreenMode = false;
}

// The elapsed milliseconds wrap past 2^31: the time between two readings is
// their difference in the same 32-bit wrapping arithmetic.
int millisBetween(int before, int now) {
    return static_cast<int>(static_cast<unsigned int>(now) - static_cast<unsigned int>(before));
}

// What is left of the frame period, in microseconds; worked out in 64 bits
// so that no period or clock jump overflows it, and capped at usleep's range.
useconds_t pacingSleepMicros(int periodMillis, int elapsedMillis) {
    const int64_t micros = (static_cast<int64_t>(periodMillis) - elapsedMillis) * 1000;
    return static_cast<useconds_t>(std::min<int64_t>(micros, std::numeric_limits<useconds_t>::max()));
}

}  // namespace

// windowW, windowH and ofAppPtr are left as they are, on purpose: they hold the
// size GLUT last reported and the running application, not this object's state.
ofAppGlutWindow::ofAppGlutWindow() {
    windowMode = OF_WINDOW;
    bNewScreenMode = true;
    nFrameCount = 0;
    frameRate = 60.0f;
    lastFrameTime = 0.0;
    timeThen = 0.0f;
    bFrameRateSet = false;
    millisForFrame = 0;
    prevMillis = 0;
    bEnableSetupScreen = true;
    requestedWidth = 0;
    requestedHeight = 0;
    nonFullScreenX = -1;
    nonFullScreenY = -1;
    buttonInUse = 0;
    nFramesSinceWindowResized = 0;
}

void ofAppGlutWindow::setupOpenGL(int w, int h, int screenMode) {
    // GLUT may keep argv, so it must outlive this call. Always "rings", whatever
    // the sketch, on purpose: GLUT names the program so in its messages.
    static char programName[] = "rings";
    static char* argv[] = {programName, nullptr};
    int argc = 1;
    glutInit(&argc, argv);

    if (!displayModeString.empty()) {
        glutInitDisplayString(displayModeString.c_str());
    } else {
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    }

    windowMode = screenMode;
    bNewScreenMode = true;

    // The GLSL renderer runs on a 3.3 core profile; the GL renderer keeps
    // freeglut's default context.
    const ofRendererKind kind = ofGetRendererKind();
    if (kind == OF_RENDERER_GLSL) {
        glutInitContextVersion(3, 3);
        glutInitContextProfile(GLUT_CORE_PROFILE);
    }

    if (windowMode == OF_GAME_MODE) {
        char gameStr[64];
        std::snprintf(gameStr, sizeof(gameStr), "%dx%d:%d@%d", w, h, 32, 60);
        glutGameModeString(gameStr);
        // Entered even when GLUT says it is not possible, and the text's own
        // "\n" leaves an empty line after it: both on purpose.
        if (!glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
            ofLog(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", gameStr);
        }
        glutEnterGameMode();
        ofInstallRenderer(kind);
    } else {
        glutInitWindowSize(w, h);
        glutCreateWindow("");  // always untitled, on purpose; setWindowTitle can name it
        ofInstallRenderer(kind);
        ofSetupGraphicDefaults();
        requestedWidth = glutGet(GLUT_WINDOW_WIDTH);
        requestedHeight = glutGet(GLUT_WINDOW_HEIGHT);
    }
    // freeglut's default, written down: closing the window calls exit(0),
    // which runs the exit sequence as Escape does (app/ofAppRunner.h).
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);

    windowW = glutGet(GLUT_WINDOW_WIDTH);
    windowH = glutGet(GLUT_WINDOW_HEIGHT);
}

void ofAppGlutWindow::initializeWindow() {
    glutMouseFunc(mouse_cb);
    glutMotionFunc(motion_cb);
    glutPassiveMotionFunc(passive_motion_cb);
    glutIdleFunc(idle_cb);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard_cb);
    glutKeyboardUpFunc(keyboard_up_cb);
    glutSpecialFunc(special_key_cb);
    glutSpecialUpFunc(special_key_up_cb);
    glutReshapeFunc(resize_cb);

    nFramesSinceWindowResized = 0;
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* appPtr) {
    ofAppPtr = appPtr;
    ofRunSetupStep(ofAppPtr);
    glutMainLoop();
}

void ofAppGlutWindow::hideCursor() {
    glutSetCursor(GLUT_CURSOR_NONE);
}

void ofAppGlutWindow::showCursor() {
    glutSetCursor(GLUT_CURSOR_LEFT_ARROW);
}

void ofAppGlutWindow::setWindowPosition(int x, int y) {
    glutPositionWindow(x, y);
}

void ofAppGlutWindow::setWindowShape(int w, int h) {
    if (w > 0 && h > 0) glutReshapeWindow(w, h);  // X refuses a window of no size
    // Leaving full screen later restores the shape last asked for.
    requestedWidth = w;
    requestedHeight = h;
}

int ofAppGlutWindow::getFrameNum() {
    return nFrameCount;
}

float ofAppGlutWindow::getFrameRate() {
    return frameRate;
}

double ofAppGlutWindow::getLastFrameTime() {
    return lastFrameTime;
}

ofPoint ofAppGlutWindow::getWindowPosition() {
    return ofPoint(static_cast<float>(glutGet(GLUT_WINDOW_X)), static_cast<float>(glutGet(GLUT_WINDOW_Y)), 0.0f);
}

ofPoint ofAppGlutWindow::getWindowSize() {
    return ofPoint(static_cast<float>(windowW), static_cast<float>(windowH), 0.0f);
}

ofPoint ofAppGlutWindow::getScreenSize() {
    return ofPoint(static_cast<float>(glutGet(GLUT_SCREEN_WIDTH)), static_cast<float>(glutGet(GLUT_SCREEN_HEIGHT)),
                   0.0f);
}

void ofAppGlutWindow::setFrameRate(float targetRate) {
    if (targetRate == 0.0f) {
        bFrameRateSet = false;
        return;
    }
    // In float, then truncated: 60 gives 16 ms, not 17, on purpose.
    const float durationOfFrame = 1.0f / targetRate;
    const float millis = durationOfFrame * 1000.0f;
    // A rate without a period in whole int milliseconds (NaN, infinite, or so
    // small that the period overflows) leaves pacing as it was.
    if (!std::isfinite(targetRate) || !(millis > -2147483648.0f && millis < 2147483648.0f)) {
        ofLog(OF_LOG_WARNING, "setFrameRate: ignoring a frame rate of %g", static_cast<double>(targetRate));
        return;
    }
    bFrameRateSet = true;
    millisForFrame = static_cast<int>(millis);
    frameRate = targetRate;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the title by value
void ofAppGlutWindow::setWindowTitle(std::string title) {
    glutSetWindowTitle(title.c_str());
}

int ofAppGlutWindow::getWindowMode() {
    return windowMode;
}

// The change is applied at the start of the next frame.
void ofAppGlutWindow::setFullscreen(bool fullscreen) {
    if (ofChangeToFullscreen(windowMode, fullscreen)) bNewScreenMode = true;
}

void ofAppGlutWindow::toggleFullscreen() {
    if (ofToggleScreenMode(windowMode)) bNewScreenMode = true;
}

void ofAppGlutWindow::setVerticalSync(bool bSync) {
    setCurrentContextSwapInterval(bSync ? 1 : 0);
}

void ofAppGlutWindow::enableSetupScreen() {
    bEnableSetupScreen = true;
}

void ofAppGlutWindow::disableSetupScreen() {
    bEnableSetupScreen = false;
}

void ofAppGlutWindow::display() {
    if (windowMode != OF_GAME_MODE && bNewScreenMode) applyPendingScreenMode();

    ofRunDrawStep(ofAppPtr, nFrameCount, nFramesSinceWindowResized, bEnableSetupScreen);
    glutSwapBuffers();
    ofFinishFrame(nFramesSinceWindowResized, nFrameCount, frameRate, lastFrameTime, timeThen);
}

void ofAppGlutWindow::idle_cb() {
    if (nFrameCount != 0 && bFrameRateSet) {
        const int elapsed = millisBetween(prevMillis, ofGetElapsedTimeMillis());
        if (elapsed <= millisForFrame) usleep(pacingSleepMicros(millisForFrame, elapsed));
    }
    prevMillis = ofGetElapsedTimeMillis();

    ofRunUpdateStep(ofAppPtr);
    glutPostRedisplay();
}
