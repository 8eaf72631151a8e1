// ofAppGlutWindow, the runtime's window on freeglut. Declarations only: the
// frame loop and window controls are in ofAppGlutWindow.cpp, input dispatch in
// ofAppGlutWindowInput.cpp, the state they share in ofAppGlutWindowState.h.
#pragma once

#include <string>

#include "app/ofAppBaseWindow.h"

// The GLUT window: creates the GL context, runs GLUT's loop and turns its
// callbacks into application calls and core events. GLUT calls plain function
// pointers, so the callbacks are static and the window's state is global
// (see app/ofAppGlutWindowState.h).
class ofAppGlutWindow : public ofAppBaseWindow {
public:
    ofAppGlutWindow();
    ~ofAppGlutWindow() override {}

    void setupOpenGL(int w, int h, int screenMode) override;
    void initializeWindow() override;
    void runAppViaInfiniteLoop(ofBaseApp* appPtr) override;

    void hideCursor() override;
    void showCursor() override;

    void setWindowPosition(int x, int y) override;
    void setWindowShape(int w, int h) override;

    int getFrameNum() override;
    float getFrameRate() override;
    double getLastFrameTime() override;

    ofPoint getWindowPosition() override;
    ofPoint getWindowSize() override;
    ofPoint getScreenSize() override;

    void setFrameRate(float targetRate) override;
    void setWindowTitle(std::string title) override;

    int getWindowMode() override;

    void setFullscreen(bool fullscreen) override;
    void toggleFullscreen() override;
    // Through the platform's swap-interval layer, on the current drawable.
    void setVerticalSync(bool bSync) override;

    void enableSetupScreen() override;
    void disableSetupScreen() override;

    // Frame loop.
    static void display();
    static void idle_cb();

    // Input dispatch.
    static void resize_cb(int w, int h);
    static void keyboard_cb(unsigned char key, int x, int y);
    static void keyboard_up_cb(unsigned char key, int x, int y);
    static void special_key_cb(int key, int x, int y);
    static void special_key_up_cb(int key, int x, int y);
    static void mouse_cb(int button, int state, int x, int y);
    static void motion_cb(int x, int y);
    static void passive_motion_cb(int x, int y);

    [[noreturn]] static void exitApp();

    // When non-empty, passed to glutInitDisplayString instead of the fixed
    // double-buffered RGBA mode with alpha and depth.
    std::string displayModeString;
};
