// The shared frame steps: application callbacks, core events, viewport,
// background clears, screen projection, frame-drawn listeners and frame
// statistics. Touches the current renderer, the listener list and only the
// counters the window passes in.
#include "app/ofFrameCycle.h"

#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "events/ofEvents.h"
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "utils/ofUtils.h"

namespace {
// A fixed array, so a frame never allocates; called in the order added.
ofFrameDrawnListener* frameDrawnListeners[kMaxFrameDrawnListeners] = {};
int frameDrawnListenerCount = 0;
// The one that ofSetFrameDrawnListener added, which a later call replaces.
ofFrameDrawnListener* setListener = nullptr;
}  // namespace

bool ofAddFrameDrawnListener(ofFrameDrawnListener* listener) {
    if (listener == nullptr) return false;
    for (int i = 0; i < frameDrawnListenerCount; i++) {
        if (frameDrawnListeners[i] == listener) return true;
    }
    if (frameDrawnListenerCount == kMaxFrameDrawnListeners) {
        ofLog(OF_LOG_ERROR, "ofAddFrameDrawnListener: already %d listeners", kMaxFrameDrawnListeners);
        return false;
    }
    frameDrawnListeners[frameDrawnListenerCount++] = listener;
    return true;
}

void ofRemoveFrameDrawnListener(ofFrameDrawnListener* listener) {
    for (int i = 0; i < frameDrawnListenerCount; i++) {
        if (frameDrawnListeners[i] != listener) continue;
        for (int j = i + 1; j < frameDrawnListenerCount; j++) frameDrawnListeners[j - 1] = frameDrawnListeners[j];
        frameDrawnListenerCount--;
        frameDrawnListeners[frameDrawnListenerCount] = nullptr;
        break;
    }
    if (listener == setListener) setListener = nullptr;
}

void ofSetFrameDrawnListener(ofFrameDrawnListener* listener) {
    if (setListener != nullptr) ofRemoveFrameDrawnListener(setListener);
    if (listener != nullptr && ofAddFrameDrawnListener(listener)) setListener = listener;
}

void ofRunSetupStep(ofBaseApp* app) {
    // One record serves both events: they carry nothing.
    static ofEventArgs voidEventArgs;

    if (app != nullptr) {
        app->setup();
        app->update();
    }
    ofEvents.setup.notify(nullptr, voidEventArgs);
    ofEvents.update.notify(nullptr, voidEventArgs);
}

void ofRunUpdateStep(ofBaseApp* app) {
    static ofEventArgs voidEventArgs;

    ofRecordFrameStart();
    if (app != nullptr) app->update();
    ofEvents.update.notify(nullptr, voidEventArgs);
}

void ofRunDrawStep(ofBaseApp* app, int frameCount, int framesSinceResized, bool setupScreen, bool tellListeners) {
    static ofEventArgs voidEventArgs;

    const int w = ofGetWidth();
    int h = ofGetHeight();
    if (h <= 0) h = 1;
    ofGetCurrentRenderer().viewport(w, h);

    const float* bg = ofBgColorPtr();
    const bool bClearAuto = ofbClearBg();

    // The first frames are always cleared: the buffers start undefined.
    if (bClearAuto || frameCount <= 2) ofClearToBackground(bg);

    if (setupScreen) ofSetupScreen();

    if (app != nullptr) app->draw();
    ofEvents.draw.notify(nullptr, voidEventArgs);
    // The end of draw: everything drawn is in the frame before the listeners
    // read it.
    ofFlush();

    // Without auto-clear, the frames right after a resize show only the
    // background, so stale content from before the resize never appears.
    if (!bClearAuto && framesSinceResized <= 2) ofClearToBackground(bg);

    if (tellListeners) ofTellFrameDrawn(frameCount);
}

void ofTellFrameDrawn(int frameCount) {
    // By index and count read each time: a listener may remove itself.
    for (int i = 0; i < frameDrawnListenerCount; i++) {
        ofFrameDrawnListener* listener = frameDrawnListeners[i];
        listener->frameDrawn(frameCount);
        if (i < frameDrawnListenerCount && frameDrawnListeners[i] != listener) i--;
    }
    // And what the listeners drew, before the frame is shown.
    ofFlush();
}

void ofFinishFrame(int& framesSinceResized, int& frameCount, float& frameRate, double& lastFrameTime, float& timeThen) {
    framesSinceResized++;

    const float t = ofGetElapsedTimef();
    const double dt = static_cast<double>(t - timeThen);
    if (dt > 0.00001) {
        const float fps = static_cast<float>(1.0 / dt);
        frameRate = 0.9f * frameRate + 0.1f * fps;
    }
    lastFrameTime = dt;
    timeThen = t;
    frameCount++;
}
