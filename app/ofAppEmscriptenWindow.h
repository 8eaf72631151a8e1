// ofAppEmscriptenWindow, the browser build's window: the page's canvas with
// a WebGL2 context drawn by the GLSL renderer, the frame loop run by the
// browser (emscripten_set_main_loop), the clock the URL parameters set (see
// app/ofWebPageParams.h) and the page's mouse, wheel and keys. Declarations
// only: the loop is in ofAppEmscriptenWindow.cpp, input in
// ofAppEmscriptenWindowInput.cpp.
#pragma once

#include <string>

#include "app/ofAppBaseWindow.h"
#include "app/ofWebPageParams.h"

class ofAppEmscriptenWindow : public ofAppBaseWindow {
public:
    // The page has one canvas: one window, never destroyed (the loop runs
    // after main has returned).
    static ofAppEmscriptenWindow& instance();

    void setupOpenGL(int w, int h, int screenMode) override;
    void initializeWindow() override;
    void runAppViaInfiniteLoop(ofBaseApp* appPtr) override;

    void hideCursor() override;
    void showCursor() override;
    void setWindowShape(int w, int h) override;

    int getFrameNum() override { return frameCount; }
    float getFrameRate() override { return frameRate; }
    double getLastFrameTime() override { return lastFrameTime; }

    ofPoint getWindowSize() override;
    ofPoint getScreenSize() override;

    void setFrameRate(float targetRate) override;
    void setWindowTitle(std::string title) override;
    int getWindowMode() override { return windowMode; }
    void setFullscreen(bool fullscreen) override;
    void toggleFullscreen() override;

    void enableSetupScreen() override { bSetupScreen = true; }
    void disableSetupScreen() override { bSetupScreen = false; }

    // Input, from the page's events (ofAppEmscriptenWindowInput.cpp), in
    // the GLUT window's terms: buttons 0 left, 1 middle, 2 right, 3..6 the
    // wheel's notches; special keys already + 256.
    void mouseButton(int button, bool down, int x, int y);
    void mouseMotion(int x, int y, bool dragging);
    void key(int key, bool down);
    void resized(int w, int h);
    void registerInput();

private:
    ofAppEmscriptenWindow() = default;
    static void frame();
    void drawFrame();
    void setFrameClock(long long k);
    bool setClock() const;
    void applyTiming();

    ofBaseApp* app = nullptr;
    ofWebPageParams params;
    int width = 0;
    int height = 0;
    int windowMode = 0;
    bool bSetupScreen = true;
    int frameCount = 0;
    int framesSinceResized = 0;
    float frameRate = 60.0f;
    double lastFrameTime = 0.0;
    float timeThen = 0.0f;
    float targetRate = 0.0f;
    long long frameIndex = 0;
    double wallStart = 0.0;
    bool loopRunning = false;
    int buttonInUse = 0;
};
