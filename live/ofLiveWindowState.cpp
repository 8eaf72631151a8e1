// Saving and restoring the GLUT window's globals, field by field.
#include "live/ofLiveWindowState.h"

#include "app/ofAppGlutWindowState.h"

// Takes a snapshot of the window globals that restore later writes back, so save has to run before
// whatever resets them. The fields carry the same names as the globals, and the leading :: is what
// tells the two apart in both methods. A field added to the struct needs a line in each method, or
// its global keeps the reset value.
ofLiveWindowState ofLiveWindowState::save() {
    ofLiveWindowState s{};
    s.windowMode = ::windowMode;
    s.bNewScreenMode = ::bNewScreenMode;
    s.nFrameCount = ::nFrameCount;
    s.frameRate = ::frameRate;
    s.lastFrameTime = ::lastFrameTime;
    s.timeThen = ::timeThen;
    s.bFrameRateSet = ::bFrameRateSet;
    s.millisForFrame = ::millisForFrame;
    s.prevMillis = ::prevMillis;
    s.bEnableSetupScreen = ::bEnableSetupScreen;
    s.requestedWidth = ::requestedWidth;
    s.requestedHeight = ::requestedHeight;
    s.nonFullScreenX = ::nonFullScreenX;
    s.nonFullScreenY = ::nonFullScreenY;
    s.windowW = ::windowW;
    s.windowH = ::windowH;
    s.buttonInUse = ::buttonInUse;
    s.nFramesSinceWindowResized = ::nFramesSinceWindowResized;
    // Only the pointer is copied: the snapshot does not own the app or keep it alive.
    s.ofAppPtr = ::ofAppPtr;
    return s;
}

// Leaves the snapshot unchanged, so it can be restored more than once.
void ofLiveWindowState::restore() const {
    ::windowMode = windowMode;
    ::bNewScreenMode = bNewScreenMode;
    ::nFrameCount = nFrameCount;
    ::frameRate = frameRate;
    ::lastFrameTime = lastFrameTime;
    ::timeThen = timeThen;
    ::bFrameRateSet = bFrameRateSet;
    ::millisForFrame = millisForFrame;
    ::prevMillis = prevMillis;
    ::bEnableSetupScreen = bEnableSetupScreen;
    ::requestedWidth = requestedWidth;
    ::requestedHeight = requestedHeight;
    ::nonFullScreenX = nonFullScreenX;
    ::nonFullScreenY = nonFullScreenY;
    ::windowW = windowW;
    ::windowH = windowH;
    ::buttonInUse = buttonInUse;
    ::nFramesSinceWindowResized = nFramesSinceWindowResized;
    ::ofAppPtr = ofAppPtr;
}
