// The GLUT window's input callbacks: each records the input state
// (app/ofInputState.h), calls the application's handler (when there is an
// application), then fires the matching core event with a record reused from
// call to call; the wheel's buttons also scroll. Touches the window globals;
// Escape calls exit(0).

#include <GL/freeglut.h>

#include <cstdlib>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "events/ofEvents.h"
#include "utils/ofUtils.h"

namespace {

constexpr int kEscape = 27;
// GLUT reports each notch of the wheel as a press and a release of these
// buttons: 3 up, 4 down, 5 left, 6 right.
constexpr int kWheelUp = 3;
constexpr int kWheelDown = 4;
constexpr int kWheelLeft = 5;
constexpr int kWheelRight = 6;
constexpr int kSpecialKeyFlag = 0x100;

// Mouse input is dropped until the first frame has been displayed.
bool beforeFirstFrame() {
    return nFrameCount <= 0;
}

void storeMouse(int x, int y) {
    ofRecordMousePosition(x, y);
    if (ofAppPtr != nullptr) {
        ofAppPtr->mouseX = x;
        ofAppPtr->mouseY = y;
    }
}

// Each key callback passes in a record of its own: a listener may keep the
// one it was handed, and plain and special keys must not overwrite each other's.
void keyDown(int key, ofKeyEventArgs& keyEventArgs) {
    ofRecordKey(key, true);
    if (ofAppPtr != nullptr) ofAppPtr->keyPressed(key);
    keyEventArgs.key = key;
    ofEvents.keyPressed.notify(nullptr, keyEventArgs);
}

void keyUp(int key, ofKeyEventArgs& keyEventArgs) {
    ofRecordKey(key, false);
    if (ofAppPtr != nullptr) ofAppPtr->keyReleased(key);
    keyEventArgs.key = key;
    ofEvents.keyReleased.notify(nullptr, keyEventArgs);
}

// A wheel notch, after its button's press: the application's mouseScrolled,
// then the core event.
void scrolled(int button, int x, int y) {
    static ofMouseScrollEventArgs scrollEventArgs;
    const float scrollX = button == kWheelLeft ? -1.0f : button == kWheelRight ? 1.0f : 0.0f;
    const float scrollY = button == kWheelUp ? 1.0f : button == kWheelDown ? -1.0f : 0.0f;
    if (ofAppPtr != nullptr) ofAppPtr->mouseScrolled(x, y, scrollX, scrollY);
    scrollEventArgs.x = x;
    scrollEventArgs.y = y;
    scrollEventArgs.scrollX = scrollX;
    scrollEventArgs.scrollY = scrollY;
    ofEvents.mouseScrolled.notify(nullptr, scrollEventArgs);
}

}  // namespace

void ofAppGlutWindow::resize_cb(int w, int h) {
    static ofResizeEventArgs resizeEventArgs;

    windowW = w;
    windowH = h;
    if (ofAppPtr != nullptr) ofAppPtr->windowResized(w, h);
    resizeEventArgs.width = w;
    resizeEventArgs.height = h;
    ofEvents.windowResized.notify(nullptr, resizeEventArgs);

    nFramesSinceWindowResized = 0;
}

void ofAppGlutWindow::keyboard_cb(unsigned char key, int x, int y) {
    static ofKeyEventArgs keyEventArgs;
    (void)x;
    (void)y;
    keyDown(key, keyEventArgs);
    // The application and the listeners see Escape before the process ends.
    if (key == kEscape) exitApp();
}

void ofAppGlutWindow::keyboard_up_cb(unsigned char key, int x, int y) {
    static ofKeyEventArgs keyEventArgs;
    (void)x;
    (void)y;
    keyUp(key, keyEventArgs);
}

void ofAppGlutWindow::special_key_cb(int key, int x, int y) {
    static ofKeyEventArgs keyEventArgs;
    (void)x;
    (void)y;
    // OR, not +: the same for GLUT's codes, all below 256.
    keyDown(key | kSpecialKeyFlag, keyEventArgs);
}

void ofAppGlutWindow::special_key_up_cb(int key, int x, int y) {
    static ofKeyEventArgs keyEventArgs;
    (void)x;
    (void)y;
    keyUp(key | kSpecialKeyFlag, keyEventArgs);
}

void ofAppGlutWindow::passive_motion_cb(int x, int y) {
    static ofMouseEventArgs mouseEventArgs;
    if (beforeFirstFrame()) return;

    storeMouse(x, y);
    if (ofAppPtr != nullptr) ofAppPtr->mouseMoved(x, y);
    mouseEventArgs.x = x;
    mouseEventArgs.y = y;  // button is never written: 0 for every listener, on purpose
    ofEvents.mouseMoved.notify(nullptr, mouseEventArgs);
}

void ofAppGlutWindow::motion_cb(int x, int y) {
    static ofMouseEventArgs mouseEventArgs;
    if (beforeFirstFrame()) return;

    storeMouse(x, y);
    if (ofAppPtr != nullptr) ofAppPtr->mouseDragged(x, y, buttonInUse);
    mouseEventArgs.x = x;
    mouseEventArgs.y = y;
    mouseEventArgs.button = buttonInUse;
    ofEvents.mouseDragged.notify(nullptr, mouseEventArgs);
}

void ofAppGlutWindow::mouse_cb(int button, int state, int x, int y) {
    static ofMouseEventArgs mouseEventArgs;
    if (beforeFirstFrame()) return;

    storeMouse(x, y);
    if (state == GLUT_DOWN) {
        ofRecordMouseButton(button, true);
        if (ofAppPtr != nullptr) ofAppPtr->mousePressed(x, y, button);
        mouseEventArgs.x = x;
        mouseEventArgs.y = y;
        mouseEventArgs.button = button;
        ofEvents.mousePressed.notify(nullptr, mouseEventArgs);
        if (button >= kWheelUp && button <= kWheelRight) scrolled(button, x, y);
    } else if (state == GLUT_UP) {
        ofRecordMouseButton(button, false);
        if (ofAppPtr != nullptr) {
            ofAppPtr->mouseReleased(x, y, button);
            ofAppPtr->mouseReleased();
        }
        mouseEventArgs.x = x;
        mouseEventArgs.y = y;
        mouseEventArgs.button = button;
        ofEvents.mouseReleased.notify(nullptr, mouseEventArgs);
    }
    // Kept after a release too: a later drag reports the last button used.
    buttonInUse = button;
}

void ofAppGlutWindow::exitApp() {
    // Verbose, under the log threshold: never printed, on purpose.
    ofLog(OF_LOG_VERBOSE, "GLUT OF app is being terminated!");
    std::exit(0);
}
