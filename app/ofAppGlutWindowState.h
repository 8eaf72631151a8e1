// State shared by every ofAppGlutWindow and its static GLUT callbacks, defined
// in ofAppGlutWindow.cpp. Exposed for code that inspects the running window
// (tests, tools); sketches use the window's getters instead.
#pragma once

class ofBaseApp;

extern int windowMode;
extern bool bNewScreenMode;
extern int nFrameCount;
extern float frameRate;
extern double lastFrameTime;
extern float timeThen;
extern bool bFrameRateSet;
extern int millisForFrame;
extern int prevMillis;
extern bool bEnableSetupScreen;
extern int requestedWidth;
extern int requestedHeight;
extern int nonFullScreenX;
extern int nonFullScreenY;
extern int windowW;
extern int windowH;
extern int buttonInUse;
extern int nFramesSinceWindowResized;
extern ofBaseApp* ofAppPtr;
