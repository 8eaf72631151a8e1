// The runner's functions and globals, and the core event registry ofEvents.
// Touches the window through ofAppBaseWindow, the application, the media
// shutdown hooks and the registered ones, the clock origin and the random seed.
#include "app/ofAppRunner.h"

#include <cstdlib>

#include "app/ofAppBaseWindow.h"
#include "app/ofBaseApp.h"
#include "events/ofEvents.h"
#include "sound/ofSoundPlayer.h"
#include "utils/ofHeap.h"
#include "utils/ofMath.h"
#include "utils/ofShutdownHooks.h"
#include "utils/ofUtils.h"
#include "vector/ofVectorFrameRecorder.h"
#include "video/ofQtUtils.h"

ofCoreEvents ofEvents;

namespace {
ofBaseApp* OFSAptr = nullptr;
ofAppBaseWindow* window = nullptr;
ofAppBaseWindow* windowOverride = nullptr;
ofRunAppHandler runAppHandler = nullptr;
ofEventArgs voidEventArgs;
}  // namespace

ofBaseApp* ofGetAppPtr() {
    return OFSAptr;
}

void ofSetWindowOverride(ofAppBaseWindow* w) {
    windowOverride = w;
}

void ofSetRunAppHandler(ofRunAppHandler handler) {
    runAppHandler = handler;
}

void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode) {
    if (runAppHandler != nullptr && window != nullptr) return;
    // Before the window's GL exists, so that every frame of every program,
    // window or offscreen, draws with the heap kept.
    ofKeepFreedHeap();
    // The runner links the vector back-end: frames can be saved as .svg and .pdf.
    ofUseVectorFiles();
    window = windowOverride != nullptr ? windowOverride : windowPtr;
    if (window != nullptr) window->setupOpenGL(w, h, screenMode);
}

void ofRunApp(ofBaseApp* app) {
    if (runAppHandler != nullptr) {
        runAppHandler(app);
        return;
    }
    if (window == nullptr) {
        ofLog(OF_LOG_FATAL_ERROR, "ofRunApp: no window; call ofSetupOpenGL first");
        delete app;
        return;
    }

    OFSAptr = app;
    // Zeroed again although ofBaseApp's constructor did: a sketch's constructor may set them.
    if (app != nullptr) {
        app->mouseX = 0;
        app->mouseY = 0;
    }

    // Registered after every static object, so it runs before their destructors.
    (void)std::atexit(ofExitCallback);

    window->initializeWindow();
    ofSeedRandom();  // nothing here draws random numbers; seeded for sketches that do
    ofResetElapsedTimeCounter();
    window->runAppViaInfiniteLoop(OFSAptr);
}

void ofExitCallback() {
    // The back-ends are shut before the application's exit, on purpose.
    ofSoundPlayer::closeFmod();
    closeQuicktime();
    ofRunShutdownHooks();  // the image codecs', when images were used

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
    if (window != nullptr) window->setVerticalSync(bSync);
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

void ofSetWindowTitle(const std::string& title) {
    if (window != nullptr) window->setWindowTitle(title);
}

void ofSetWindowShape(int w, int h) {
    if (window != nullptr) window->setWindowShape(w, h);
}

void ofSetWindowPosition(int x, int y) {
    if (window != nullptr) window->setWindowPosition(x, y);
}

int ofGetScreenWidth() {
    return window == nullptr ? 0 : static_cast<int>(window->getScreenSize().x);
}

int ofGetScreenHeight() {
    return window == nullptr ? 0 : static_cast<int>(window->getScreenSize().y);
}

void ofHideCursor() {
    if (window != nullptr) window->hideCursor();
}

void ofShowCursor() {
    if (window != nullptr) window->showCursor();
}

double ofGetLastFrameTime() {
    return window == nullptr ? 0.0 : window->getLastFrameTime();
}
