// The mouse and the keyboard as the window last reported them: position,
// the position when the frame began, buttons and keys held. The GLUT window's
// input callbacks and the frame cycle keep it; the offscreen window has no
// input, so there it stays at its start (0, 0, nothing held). Touches only its
// own fixed-size state: nothing is allocated.
#pragma once

// The mouse position in window pixels, as the last mouse callback gave it
// (like ofBaseApp's mouseX and mouseY); 0, 0 until the first one. Mouse input
// before the first frame is dropped, here as for the application.
int ofGetMouseX();
int ofGetMouseY();

// Where the mouse was when this frame began, at its update step, before
// this frame's moves: in draw, ofGetMouseX() - ofGetPreviousMouseX() is how
// far it moved since the frame before.
int ofGetPreviousMouseX();
int ofGetPreviousMouseY();

// Whether that mouse button (0 left, 1 middle, 2 right, 3 and 4 the wheel's
// clicks) is held; with no argument or -1, whether any is. Buttons beyond 15
// are never held.
bool ofGetMousePressed(int button = -1);

// Whether that key is held, in the codes keyPressed receives (letters as
// typed, special keys as GLUT's code + 256, so OF_KEY_LEFT works); with no
// argument or -1, whether any is. Releasing a letter releases it in both
// cases and as its Ctrl code ('a', 'A' and 1), since Shift or Ctrl may be let
// go first (GLUT gives Ctrl+H, I and M the codes of Backspace, Tab and
// Return, so those release h, i and m too); other keys that Shift changes
// ('1' and '!') can be held under one code and released under the other,
// and then stay held.
bool ofGetKeyPressed(int key = -1);

// For windows: what their input callbacks saw.
void ofRecordMousePosition(int x, int y);
void ofRecordMouseButton(int button, bool pressed);
void ofRecordKey(int key, bool pressed);
// For the frame cycle: a frame begins, the current position becomes the previous one.
void ofRecordFrameStart();
