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
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "events/ofEvents.h"
#include "graphics/ofGraphics.h"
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

void clearToBackground(const float* bg) {
    glClearColor(bg[0], bg[1], bg[2], bg[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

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

void updateFrameStatistics() {
    const float t = ofGetElapsedTimef();
    const double dt = static_cast<double>(t - timeThen);
    if (dt > 0.00001) {
        const float fps = static_cast<float>(1.0 / dt);
        frameRate = 0.9f * frameRate + 0.1f * fps;
    }
    lastFrameTime = dt;
    timeThen = t;
    nFrameCount++;
}

}  // namespace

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
    // GLUT may keep argv, so it must outlive this call.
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

    if (windowMode == OF_GAME_MODE) {
        char gameStr[64];
        std::snprintf(gameStr, sizeof(gameStr), "%dx%d:%d@%d", w, h, 32, 60);
        glutGameModeString(gameStr);
        if (!glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
            ofLog(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", gameStr);
        }
        glutEnterGameMode();
    } else {
        glutInitWindowSize(w, h);
        glutCreateWindow("");
        ofSetupGraphicDefaults();
        requestedWidth = glutGet(GLUT_WINDOW_WIDTH);
        requestedHeight = glutGet(GLUT_WINDOW_HEIGHT);
    }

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
    static ofEventArgs voidEventArgs;

    ofAppPtr = appPtr;
    if (ofAppPtr != nullptr) {
        ofAppPtr->setup();
        ofAppPtr->update();
    }
    ofEvents.setup.notify(nullptr, voidEventArgs);
    ofEvents.update.notify(nullptr, voidEventArgs);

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

void ofAppGlutWindow::setFullscreen(bool fullscreen) {
    if (windowMode == OF_GAME_MODE) return;
    if (fullscreen && windowMode != OF_FULLSCREEN) {
        windowMode = OF_FULLSCREEN;
        bNewScreenMode = true;
    } else if (!fullscreen && windowMode != OF_WINDOW) {
        windowMode = OF_WINDOW;
        bNewScreenMode = true;
    }
}

void ofAppGlutWindow::toggleFullscreen() {
    if (windowMode == OF_GAME_MODE) return;
    windowMode = (windowMode == OF_WINDOW) ? OF_FULLSCREEN : OF_WINDOW;
    bNewScreenMode = true;
}

void ofAppGlutWindow::enableSetupScreen() {
    bEnableSetupScreen = true;
}

void ofAppGlutWindow::disableSetupScreen() {
    bEnableSetupScreen = false;
}

void ofAppGlutWindow::display() {
    static ofEventArgs voidEventArgs;

    if (windowMode != OF_GAME_MODE && bNewScreenMode) applyPendingScreenMode();

    const int w = ofGetWidth();
    int h = ofGetHeight();
    if (h <= 0) h = 1;
    glViewport(0, 0, w, h);

    const float* bg = ofBgColorPtr();
    const bool bClearAuto = ofbClearBg();

    // The first frames are always cleared: the buffers start undefined.
    if (bClearAuto || nFrameCount <= 2) clearToBackground(bg);

    if (bEnableSetupScreen) ofSetupScreen();

    if (ofAppPtr != nullptr) ofAppPtr->draw();
    ofEvents.draw.notify(nullptr, voidEventArgs);

    // Without auto-clear, the frames right after a resize show only the
    // background, so stale content from before the resize never appears.
    if (!bClearAuto && nFramesSinceWindowResized <= 2) clearToBackground(bg);

    glutSwapBuffers();
    nFramesSinceWindowResized++;

    updateFrameStatistics();
}

void ofAppGlutWindow::idle_cb() {
    static ofEventArgs voidEventArgs;

    if (nFrameCount != 0 && bFrameRateSet) {
        const int elapsed = millisBetween(prevMillis, ofGetElapsedTimeMillis());
        if (elapsed <= millisForFrame) usleep(pacingSleepMicros(millisForFrame, elapsed));
    }
    prevMillis = ofGetElapsedTimeMillis();

    if (ofAppPtr != nullptr) ofAppPtr->update();
    ofEvents.update.notify(nullptr, voidEventArgs);

    glutPostRedisplay();
}
