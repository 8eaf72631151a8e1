// The desktop's presentation mode (menu bar and dock shown or hidden).
// X11 has no such mode: freeglut's full screen already covers the panels.
#pragma once

enum {
    kUIModeNormal = 0,
    kUIModeAllHidden = 3
};

extern "C" void SetSystemUIMode(int inMode, int inOptions);
