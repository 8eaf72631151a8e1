#pragma once

// The runner: records the window and the application, starts the window's
// loop and owns the process's exit sequence.

class ofAppBaseWindow;
class ofBaseApp;

// Records the window and has it create the GL window and context.
// screenMode: OF_WINDOW, OF_FULLSCREEN or OF_GAME_MODE.
void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode);

// From now on ofSetupOpenGL records and sets up w instead of the window it is
// given, so an unchanged sketch main runs in w (an offscreen window, say).
// The window the sketch constructs is then never set up. Null turns it off.
void ofSetWindowOverride(ofAppBaseWindow* w);

// Takes ownership of app and runs it; returns only if the window's loop does.
void ofRunApp(ofBaseApp* app);

// Registered with atexit by ofRunApp: shuts the media back-ends, calls the
// application's exit, fires the exit event and deletes the application.
void ofExitCallback();

int ofGetWidth();
int ofGetHeight();

void ofSetVerticalSync(bool bSync);

// Conveniences that forward to the recorded window.
int ofGetFrameNum();
float ofGetFrameRate();
void ofSetFrameRate(float targetRate);
void ofToggleFullscreen();
