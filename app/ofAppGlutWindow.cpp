#include "app/ofAppGlutWindow.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/ofAppGlutWindowState.h"
#include "app/ofFrameCycle.h"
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

void applyPendingScreenMode() {
    if (windowMode == OF_FULLSCREEN) {
        nonFullScreenX = glutGet(GLUT_WINDOW_X);
        nonFullScreenY = glutGet(GLUT_WINDOW_Y);
        glutFullScreen();
        SetSystemUIMode(kUIModeAllHidden, 0);
    } else if (windowMode == OF_WINDOW) {
        glutReshapeWindow(requestedWidth, requestedHeight);
        // Before the first frame there is no saved position to go back to.
        if (nFrameCount > 0) glutPositionWindow(nonFullScreenX, nonFullScreenY);
        SetSystemUIMode(kUIModeNormal, 0);
    }
    bNewScreenMode = false;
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
    glutReshapeWindow(w, h);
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
    bFrameRateSet = true;
    const float durationOfFrame = 1.0f / targetRate;
    millisForFrame = static_cast<int>(durationOfFrame * 1000.0f);
    frameRate = targetRate;
}

void ofAppGlutWindow::setWindowTitle(std::string title) {  // NOLINT(performance-unnecessary-value-param)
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
    if (windowMode != OF_GAME_MODE && bNewScreenMode) applyPendingScreenMode();

    ofRunDrawStep(ofAppPtr, nFrameCount, nFramesSinceWindowResized, bEnableSetupScreen);
    glutSwapBuffers();
    ofFinishFrame(nFramesSinceWindowResized, nFrameCount, frameRate, lastFrameTime, timeThen);
}

void ofAppGlutWindow::idle_cb() {
    if (nFrameCount != 0 && bFrameRateSet) {
        const int elapsed = ofGetElapsedTimeMillis() - prevMillis;
        if (elapsed <= millisForFrame) {
            usleep(static_cast<useconds_t>((millisForFrame - elapsed) * 1000));
        }
    }
    prevMillis = ofGetElapsedTimeMillis();

    ofRunUpdateStep(ofAppPtr);
    glutPostRedisplay();
}
