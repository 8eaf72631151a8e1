// The mouse and keyboard state behind ofGetMouseX, ofGetKeyPressed and the
// rest: fixed-size tables written by the window's input callbacks and the
// frame cycle. Touches nothing else and allocates nothing.
#include "app/ofInputState.h"

namespace {

constexpr int kButtons = 16;
constexpr int kKeys = 512;  // plain keys 0-255, special keys 256-511

int mouseX = 0;
int mouseY = 0;
int previousMouseX = 0;
int previousMouseY = 0;
bool buttonHeld[kButtons] = {};
int buttonsHeld = 0;
bool keyHeld[kKeys] = {};
int keysHeld = 0;

// Counts only changes, so that a repeated press (key repeat) or a release of
// a key never pressed keeps the count right.
void setHeld(bool* table, int& count, int index, bool held) {
    if (table[index] == held) return;
    table[index] = held;
    count += held ? 1 : -1;
}

void setKey(int key, bool held) {
    if (key >= 0 && key < kKeys) setHeld(keyHeld, keysHeld, key, held);
}

constexpr int kCaseOffset = 'a' - 'A';
constexpr int kControlOffset = 'a' - 1;  // Ctrl+A arrives as 1

}  // namespace

int ofGetMouseX() {
    return mouseX;
}

int ofGetMouseY() {
    return mouseY;
}

int ofGetPreviousMouseX() {
    return previousMouseX;
}

int ofGetPreviousMouseY() {
    return previousMouseY;
}

bool ofGetMousePressed(int button) {
    if (button == -1) return buttonsHeld > 0;
    return button >= 0 && button < kButtons && buttonHeld[button];
}

bool ofGetKeyPressed(int key) {
    if (key == -1) return keysHeld > 0;
    return key >= 0 && key < kKeys && keyHeld[key];
}

void ofRecordMousePosition(int x, int y) {
    mouseX = x;
    mouseY = y;
}

void ofRecordMouseButton(int button, bool pressed) {
    if (button >= 0 && button < kButtons) setHeld(buttonHeld, buttonsHeld, button, pressed);
}

void ofRecordKey(int key, bool pressed) {
    setKey(key, pressed);
    if (pressed) return;
    // A letter may be pressed under one code and released under another.
    int lower = -1;
    if (key >= 'a' && key <= 'z') lower = key;
    if (key >= 'A' && key <= 'Z') lower = key + kCaseOffset;
    if (key >= 1 && key <= 26) lower = key + kControlOffset;
    if (lower < 0) return;
    setKey(lower, false);
    setKey(lower - kCaseOffset, false);
    setKey(lower - kControlOffset, false);
}

void ofRecordFrameStart() {
    previousMouseX = mouseX;
    previousMouseY = mouseY;
}
