#include "app/ofAppRunner.h"

#include <cstdlib>

#include "app/ofAppBaseWindow.h"
#include "app/ofBaseApp.h"
#include "events/ofEvents.h"
#include "graphics/ofImage.h"
#include "platform/swapInterval.h"
#include "sound/ofSoundPlayer.h"
#include "utils/ofMath.h"
#include "utils/ofUtils.h"
#include "video/ofQtUtils.h"

ofCoreEvents ofEvents;

namespace {
ofBaseApp* OFSAptr = nullptr;
ofAppBaseWindow* window = nullptr;
ofAppBaseWindow* windowOverride = nullptr;
ofEventArgs voidEventArgs;
}  // namespace

void ofSetWindowOverride(ofAppBaseWindow* w) {
    windowOverride = w;
}

void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode) {
    window = windowOverride != nullptr ? windowOverride : windowPtr;
    if (window != nullptr) window->setupOpenGL(w, h, screenMode);
}

void ofRunApp(ofBaseApp* app) {
    if (window == nullptr) {
        ofLog(OF_LOG_FATAL_ERROR, "ofRunApp: no window; call ofSetupOpenGL first");
        delete app;
        return;
    }

    OFSAptr = app;
    if (app != nullptr) {
        app->mouseX = 0;
        app->mouseY = 0;
    }

    // Registered after every static object, so it runs before their destructors.
    (void)std::atexit(ofExitCallback);

    window->initializeWindow();
    ofSeedRandom();
    ofResetElapsedTimeCounter();
    window->runAppViaInfiniteLoop(OFSAptr);
}

void ofExitCallback() {
    ofSoundPlayer::closeFmod();
    closeQuicktime();
    ofCloseFreeImage();

    if (OFSAptr != nullptr) OFSAptr->exit();
    ofEvents.exit.notify(nullptr, voidEventArgs);
    if (OFSAptr != nullptr) {
        delete OFSAptr;
        OFSAptr = nullptr;
    }
}

int ofGetWidth() {
    if (window == nullptr) return 0;
    return static_cast<int>(window->getWindowSize().x);
}

int ofGetHeight() {
    if (window == nullptr) return 0;
    return static_cast<int>(window->getWindowSize().y);
}

void ofSetVerticalSync(bool bSync) {
    setCurrentContextSwapInterval(bSync ? 1 : 0);
}

int ofGetFrameNum() {
    return window == nullptr ? 0 : window->getFrameNum();
}

float ofGetFrameRate() {
    return window == nullptr ? 0.0f : window->getFrameRate();
}

void ofSetFrameRate(float targetRate) {
    if (window != nullptr) window->setFrameRate(targetRate);
}

void ofToggleFullscreen() {
    if (window != nullptr) window->toggleFullscreen();
}
