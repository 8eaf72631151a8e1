#pragma once

// The runner: records the window and the application, starts the window's
// loop and owns the process's exit sequence.

#include <string>

class ofAppBaseWindow;
class ofBaseApp;

// Records the window and has it create the GL window and context.
// screenMode: OF_WINDOW, OF_FULLSCREEN or OF_GAME_MODE.
void ofSetupOpenGL(ofAppBaseWindow* windowPtr, int w, int h, int screenMode);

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
void ofSetWindowTitle(const std::string& title);
void ofSetWindowShape(int w, int h);
void ofSetWindowPosition(int x, int y);
int ofGetScreenWidth();
int ofGetScreenHeight();
void ofHideCursor();
void ofShowCursor();
double ofGetLastFrameTime();  // seconds between the last two frames
