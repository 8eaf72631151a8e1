// The browser window's input: the canvas's mouse and wheel and the page's
// keys, turned into the GLUT window's calls (app/ofAppGlutWindowInput.cpp)
// so that sketches see the same buttons, coordinates (canvas pixels, origin
// top left) and key codes (special keys + 256). Each records the input state,
// calls the application's handler, then fires the core event with a record
// reused from call to call. Touches the page's event handlers.
#include <emscripten/html5.h>

#include <cstring>

#include "app/ofAppEmscriptenWindow.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "events/ofEvents.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// GLUT's wheel buttons: 3 up, 4 down, 5 left, 6 right.
constexpr int kWheelUp = 3;
constexpr int kWheelDown = 4;
constexpr int kWheelLeft = 5;
constexpr int kWheelRight = 6;
constexpr int kSpecialKeyFlag = 0x100;

struct NamedKey {
    const char* name;
    int code;
};

// The keys GLUT reports through its special callback (+ 256), and those it
// reports as control characters, by the browser's key names.
const NamedKey kNamedKeys[] = {
    {"F1", 1 | kSpecialKeyFlag},
    {"F2", 2 | kSpecialKeyFlag},
    {"F3", 3 | kSpecialKeyFlag},
    {"F4", 4 | kSpecialKeyFlag},
    {"F5", 5 | kSpecialKeyFlag},
    {"F6", 6 | kSpecialKeyFlag},
    {"F7", 7 | kSpecialKeyFlag},
    {"F8", 8 | kSpecialKeyFlag},
    {"F9", 9 | kSpecialKeyFlag},
    {"F10", 10 | kSpecialKeyFlag},
    {"F11", 11 | kSpecialKeyFlag},
    {"F12", 12 | kSpecialKeyFlag},
    {"ArrowLeft", 100 | kSpecialKeyFlag},
    {"ArrowUp", 101 | kSpecialKeyFlag},
    {"ArrowRight", 102 | kSpecialKeyFlag},
    {"ArrowDown", 103 | kSpecialKeyFlag},
    {"PageUp", 104 | kSpecialKeyFlag},
    {"PageDown", 105 | kSpecialKeyFlag},
    {"Home", 106 | kSpecialKeyFlag},
    {"End", 107 | kSpecialKeyFlag},
    {"Insert", 108 | kSpecialKeyFlag},
    {"NumLock", 0x6D | kSpecialKeyFlag},
    {"Backspace", 8},
    {"Tab", 9},
    {"Enter", 13},
    {"Escape", 27},
    {"Delete", 127},
};

// The GLUT code of a key event, or -1 for a key GLUT does not report.
int keyCode(const EmscriptenKeyboardEvent* e) {
    // Shift, Control and Alt: freeglut's left and right codes.
    const bool right = e->location == DOM_KEY_LOCATION_RIGHT;
    if (std::strcmp(e->key, "Shift") == 0) return (right ? 0x71 : 0x70) | kSpecialKeyFlag;
    if (std::strcmp(e->key, "Control") == 0) return (right ? 0x73 : 0x72) | kSpecialKeyFlag;
    if (std::strcmp(e->key, "Alt") == 0) return (right ? 0x75 : 0x74) | kSpecialKeyFlag;
    for (const NamedKey& k : kNamedKeys) {
        if (std::strcmp(e->key, k.name) == 0) return k.code;
    }
    // One character: its code when it fits GLUT's byte (ASCII and Latin-1).
    const auto* s = reinterpret_cast<const unsigned char*>(e->key);
    if (s[0] != 0 && s[0] < 0x80 && s[1] == 0) return s[0];
    if ((s[0] == 0xC2 || s[0] == 0xC3) && (s[1] & 0xC0) == 0x80 && s[2] == 0) {
        return ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    }
    return -1;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    ofAppEmscriptenWindow& w = ofAppEmscriptenWindow::instance();
    const int x = static_cast<int>(e->targetX);
    const int y = static_cast<int>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        w.mouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y);
    } else {
        w.mouseMotion(x, y, e->buttons != 0);
    }
    return EM_TRUE;
}

// Each notch (a line or about 100 pixels of scrolling) as GLUT's press and
// release of a wheel button.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
    ofAppEmscriptenWindow& w = ofAppEmscriptenWindow::instance();
    const int x = static_cast<int>(e->mouse.targetX);
    const int y = static_cast<int>(e->mouse.targetY);
    int button = -1;
    if (e->deltaY < 0.0) button = kWheelUp;
    if (e->deltaY > 0.0) button = kWheelDown;
    if (button < 0 && e->deltaX < 0.0) button = kWheelLeft;
    if (button < 0 && e->deltaX > 0.0) button = kWheelRight;
    if (button < 0) return EM_TRUE;
    w.mouseButton(button, true, x, y);
    w.mouseButton(button, false, x, y);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int code = keyCode(e);
    if (code < 0) return EM_FALSE;
    ofAppEmscriptenWindow::instance().key(code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The page's own shortcuts (reload, copy...) keep working.
    return e->ctrlKey || e->metaKey ? EM_FALSE : EM_TRUE;
}

}  // namespace

void ofAppEmscriptenWindow::registerInput() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, onWheel);
    // Keys from the whole page, as the desktop window has them whenever it
    // has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
}

void ofAppEmscriptenWindow::resized(int w, int h) {
    static ofResizeEventArgs resizeEventArgs;
    if (app != nullptr) app->windowResized(w, h);
    resizeEventArgs.width = w;
    resizeEventArgs.height = h;
    ofEvents.windowResized.notify(nullptr, resizeEventArgs);
    framesSinceResized = 0;
}

void ofAppEmscriptenWindow::mouseButton(int button, bool down, int x, int y) {
    static ofMouseEventArgs mouseEventArgs;
    static ofMouseScrollEventArgs scrollEventArgs;
    // As in the GLUT window: no mouse input until the first frame is shown.
    if (frameCount <= 0) return;
    ofRecordMousePosition(x, y);
    if (app != nullptr) {
        app->mouseX = x;
        app->mouseY = y;
    }
    mouseEventArgs.x = x;
    mouseEventArgs.y = y;
    mouseEventArgs.button = button;
    if (down) {
        ofRecordMouseButton(button, true);
        if (app != nullptr) app->mousePressed(x, y, button);
        ofEvents.mousePressed.notify(nullptr, mouseEventArgs);
        if (button >= kWheelUp && button <= kWheelRight) {
            const float scrollX = button == kWheelLeft ? -1.0f : button == kWheelRight ? 1.0f : 0.0f;
            const float scrollY = button == kWheelUp ? 1.0f : button == kWheelDown ? -1.0f : 0.0f;
            if (app != nullptr) app->mouseScrolled(x, y, scrollX, scrollY);
            scrollEventArgs.x = x;
            scrollEventArgs.y = y;
            scrollEventArgs.scrollX = scrollX;
            scrollEventArgs.scrollY = scrollY;
            ofEvents.mouseScrolled.notify(nullptr, scrollEventArgs);
        }
    } else {
        ofRecordMouseButton(button, false);
        if (app != nullptr) {
            app->mouseReleased(x, y, button);
            app->mouseReleased();
        }
        ofEvents.mouseReleased.notify(nullptr, mouseEventArgs);
    }
    // Kept after a release too: a later drag reports the last button used.
    buttonInUse = button;
}

void ofAppEmscriptenWindow::mouseMotion(int x, int y, bool dragging) {
    static ofMouseEventArgs movedArgs;
    static ofMouseEventArgs draggedArgs;
    if (frameCount <= 0) return;
    ofRecordMousePosition(x, y);
    if (app != nullptr) {
        app->mouseX = x;
        app->mouseY = y;
    }
    if (dragging) {
        if (app != nullptr) app->mouseDragged(x, y, buttonInUse);
        draggedArgs.x = x;
        draggedArgs.y = y;
        draggedArgs.button = buttonInUse;
        ofEvents.mouseDragged.notify(nullptr, draggedArgs);
    } else {
        if (app != nullptr) app->mouseMoved(x, y);
        movedArgs.x = x;
        movedArgs.y = y;  // button never written: 0, as the GLUT window leaves it
        ofEvents.mouseMoved.notify(nullptr, movedArgs);
    }
}

void ofAppEmscriptenWindow::key(int code, bool down) {
    static ofKeyEventArgs pressedArgs;
    static ofKeyEventArgs releasedArgs;
    ofRecordKey(code, down);
    if (down) {
        if (app != nullptr) app->keyPressed(code);
        pressedArgs.key = code;
        ofEvents.keyPressed.notify(nullptr, pressedArgs);
    } else {
        if (app != nullptr) app->keyReleased(code);
        releasedArgs.key = code;
        ofEvents.keyReleased.notify(nullptr, releasedArgs);
    }
}
