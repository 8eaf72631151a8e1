// ofLiveWindowState: a copy of the GLUT window's state (its globals, in
// app/ofAppGlutWindowState.h). A reloaded sketch main constructs a window
// object again, and the window's constructor resets the frame count, the
// rate and the rest; the live host puts them back after it.
#pragma once

class ofBaseApp;

struct ofLiveWindowState {
    int windowMode;
    bool bNewScreenMode;
    int nFrameCount;
    float frameRate;
    double lastFrameTime;
    float timeThen;
    bool bFrameRateSet;
    int millisForFrame;
    int prevMillis;
    bool bEnableSetupScreen;
    int requestedWidth;
    int requestedHeight;
    int nonFullScreenX;
    int nonFullScreenY;
    int windowW;
    int windowH;
    int buttonInUse;
    int nFramesSinceWindowResized;
    ofBaseApp* ofAppPtr;

    static ofLiveWindowState save();
    void restore() const;
};
