// Names for the key codes that keyPressed and keyReleased receive: ordinary
// keys arrive as their character, GLUT's special keys as GLUT's code + 256
// (the codes of freeglut_std.h and freeglut_ext.h).
#pragma once

enum ofKey {
    OF_KEY_BACKSPACE = 8,
    OF_KEY_TAB = 9,
    OF_KEY_RETURN = 13,
    OF_KEY_ESC = 27,
    OF_KEY_DEL = 127,  // the Delete character

    OF_KEY_MODIFIER = 0x100,  // added to every special key's code

    OF_KEY_F1 = OF_KEY_MODIFIER + 0x01,
    OF_KEY_F2 = OF_KEY_MODIFIER + 0x02,
    OF_KEY_F3 = OF_KEY_MODIFIER + 0x03,
    OF_KEY_F4 = OF_KEY_MODIFIER + 0x04,
    OF_KEY_F5 = OF_KEY_MODIFIER + 0x05,
    OF_KEY_F6 = OF_KEY_MODIFIER + 0x06,
    OF_KEY_F7 = OF_KEY_MODIFIER + 0x07,
    OF_KEY_F8 = OF_KEY_MODIFIER + 0x08,
    OF_KEY_F9 = OF_KEY_MODIFIER + 0x09,
    OF_KEY_F10 = OF_KEY_MODIFIER + 0x0A,
    OF_KEY_F11 = OF_KEY_MODIFIER + 0x0B,
    OF_KEY_F12 = OF_KEY_MODIFIER + 0x0C,

    OF_KEY_LEFT = OF_KEY_MODIFIER + 0x64,
    OF_KEY_UP = OF_KEY_MODIFIER + 0x65,
    OF_KEY_RIGHT = OF_KEY_MODIFIER + 0x66,
    OF_KEY_DOWN = OF_KEY_MODIFIER + 0x67,
    OF_KEY_PAGE_UP = OF_KEY_MODIFIER + 0x68,
    OF_KEY_PAGE_DOWN = OF_KEY_MODIFIER + 0x69,
    OF_KEY_HOME = OF_KEY_MODIFIER + 0x6A,
    OF_KEY_END = OF_KEY_MODIFIER + 0x6B,
    OF_KEY_INSERT = OF_KEY_MODIFIER + 0x6C,

    // freeglut 3's extra special keys.
    OF_KEY_NUM_LOCK = OF_KEY_MODIFIER + 0x6D,
    OF_KEY_BEGIN = OF_KEY_MODIFIER + 0x6E,
    OF_KEY_DELETE = OF_KEY_MODIFIER + 0x6F,  // GLUT's special Delete code, not OF_KEY_DEL
    OF_KEY_LEFT_SHIFT = OF_KEY_MODIFIER + 0x70,
    OF_KEY_RIGHT_SHIFT = OF_KEY_MODIFIER + 0x71,
    OF_KEY_LEFT_CONTROL = OF_KEY_MODIFIER + 0x72,
    OF_KEY_RIGHT_CONTROL = OF_KEY_MODIFIER + 0x73,
    OF_KEY_LEFT_ALT = OF_KEY_MODIFIER + 0x74,
    OF_KEY_RIGHT_ALT = OF_KEY_MODIFIER + 0x75,
    OF_KEY_LEFT_SUPER = OF_KEY_MODIFIER + 0x76,
    OF_KEY_RIGHT_SUPER = OF_KEY_MODIFIER + 0x77
};
