// The runner: records the window and the application, starts the window's
// loop and owns the exit sequence. Touches its own globals, the window through
// ofAppBaseWindow, the application, and the C library's atexit.
#pragma once

#include <string>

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

// The application ofRunApp is running (null before it).
ofBaseApp* ofGetAppPtr();

// While a handler is set, ofRunApp hands the application to it and returns at
// once, and ofSetupOpenGL, once a window is recorded, leaves that window as
// it is: a host that reloads a sketch's code calls the sketch's main again to
// get a new application, in the window already open. Null (the default)
// turns it off.
using ofRunAppHandler = void (*)(ofBaseApp* app);
void ofSetRunAppHandler(ofRunAppHandler handler);

// Registered with atexit by ofRunApp: shuts the media back-ends (sound,
// movies, then the registered shutdown hooks of utils/ofShutdownHooks.h, the
// image codecs' among them once images were used), calls the application's
// exit, fires the exit event and deletes the application.
void ofExitCallback();

// How the process ends. glutMainLoop never returns, so neither does ofRunApp:
// the end is the C library's exit, whose handlers run in reverse order of
// registration. ofRunApp registers ofExitCallback after every static object,
// so the exit sequence runs first, while they all exist, and the static
// destructors follow.
//  - Escape: keyboard_cb hands key 27 to the application and to the
//    keyPressed event, then exitApp calls exit(0). Status 0; the window and
//    its GL context still exist while the application's exit runs.
//  - Closing the window: freeglut's GLUT_ACTION_ON_WINDOW_CLOSE, set to its
//    default GLUT_ACTION_EXIT in ofAppGlutWindow::setupOpenGL, destroys the
//    window, shuts freeglut down and calls exit(0). Status 0; no GL context
//    is current any more while the application's exit runs.
//  - No display: glutInit, inside ofSetupOpenGL, prints one line on standard
//    error and calls exit(1) before ofRunApp has registered the handler, so
//    no part of the sequence runs (in main as written, no application exists).
//  - A sketch calling exit(status) from a callback: the same sequence as for
//    Escape, with that status. Calling exit again from inside the sequence
//    (from exit() or a destructor) is undefined behaviour.
//  - ofRunApp before ofSetupOpenGL logs, deletes the application and returns;
//    main's return then ends the process without the sequence.
//  - A signal (Ctrl-C, kill) or abort ends the process at once: nothing runs.

int ofGetWidth();
int ofGetHeight();

// Asks the window to wait for the display's vertical refresh when it shows a
// frame (the GLUT window sets its swap interval; offscreen it means nothing).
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
