// The shared frame steps: application callbacks, core events, viewport,
// background clears, screen projection and frame statistics. Touches GL state
// and only the counters the window passes in.
#include "app/ofFrameCycle.h"

#include <GL/gl.h>

#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "events/ofEvents.h"
#include "graphics/ofGraphics.h"
#include "utils/ofUtils.h"

namespace {
ofFrameDrawnListener* frameDrawnListener = nullptr;
}  // namespace

void ofSetFrameDrawnListener(ofFrameDrawnListener* listener) {
    frameDrawnListener = listener;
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

void ofRunDrawStep(ofBaseApp* app, int frameCount, int framesSinceResized, bool setupScreen) {
    static ofEventArgs voidEventArgs;

    const int w = ofGetWidth();
    int h = ofGetHeight();
    if (h <= 0) h = 1;
    glViewport(0, 0, w, h);

    const float* bg = ofBgColorPtr();
    const bool bClearAuto = ofbClearBg();

    // The first frames are always cleared: the buffers start undefined.
    if (bClearAuto || frameCount <= 2) ofClearToBackground(bg);

    if (setupScreen) ofSetupScreen();

    if (app != nullptr) app->draw();
    ofEvents.draw.notify(nullptr, voidEventArgs);

    // Without auto-clear, the frames right after a resize show only the
    // background, so stale content from before the resize never appears.
    if (!bClearAuto && framesSinceResized <= 2) ofClearToBackground(bg);

    if (frameDrawnListener != nullptr) frameDrawnListener->frameDrawn(frameCount);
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
