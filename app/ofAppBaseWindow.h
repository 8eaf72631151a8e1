// ofAppBaseWindow, the window interface the runner holds, and the screen
// modes. Declarations only; the GLUT window (app/ofAppGlutWindow.h) and the
// offscreen EGL window (app/ofAppEGLWindow.h) implement it.
#pragma once

#include <string>

#include "app/ofPoint.h"

class ofBaseApp;

// Screen modes accepted by setupOpenGL and reported by getWindowMode.
enum ofWindowMode {
    OF_WINDOW = 0,
    OF_FULLSCREEN = 1,
    OF_GAME_MODE = 2
};

// The window as the runner sees it. Every operation has a harmless default so
// that a window implements only what it supports.
class ofAppBaseWindow {
public:
    ofAppBaseWindow() {}
    virtual ~ofAppBaseWindow() {}

    virtual void setupOpenGL(int /*w*/, int /*h*/, int /*screenMode*/) {}
    virtual void initializeWindow() {}
    virtual void runAppViaInfiniteLoop(ofBaseApp* /*appPtr*/) {}

    virtual void hideCursor() {}
    virtual void showCursor() {}

    virtual void setWindowPosition(int /*x*/, int /*y*/) {}
    virtual void setWindowShape(int /*w*/, int /*h*/) {}

    virtual int getFrameNum() { return 0; }
    virtual float getFrameRate() { return 0.0f; }
    virtual double getLastFrameTime() { return 0.0; }

    virtual ofPoint getWindowPosition() { return ofPoint(); }
    virtual ofPoint getWindowSize() { return ofPoint(); }
    virtual ofPoint getScreenSize() { return ofPoint(); }

    virtual void setFrameRate(float /*targetRate*/) {}
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the title by value
    virtual void setWindowTitle(std::string /*title*/) {}

    virtual int getWindowMode() { return 0; }

    virtual void setFullscreen(bool /*fullscreen*/) {}
    virtual void toggleFullscreen() {}

    // Whether showing a frame waits for the display's vertical refresh.
    virtual void setVerticalSync(bool /*bSync*/) {}

    virtual void enableSetupScreen() {}
    virtual void disableSetupScreen() {}
};
