// The screen-mode changes every window shares: full screen on, off or
// toggled, never out of game mode. Header only; touches only the mode given.
#pragma once

#include "app/ofAppBaseWindow.h"

// Sets mode to full screen or to a window; true when that changed it.
inline bool ofChangeToFullscreen(int& mode, bool fullscreen) {
    if (mode == OF_GAME_MODE) return false;
    const int wanted = fullscreen ? OF_FULLSCREEN : OF_WINDOW;
    if (mode == wanted) return false;
    mode = wanted;
    return true;
}

// Window to full screen and anything else to a window; false only in game
// mode, which stays as it is.
inline bool ofToggleScreenMode(int& mode) {
    if (mode == OF_GAME_MODE) return false;
    mode = mode == OF_WINDOW ? OF_FULLSCREEN : OF_WINDOW;
    return true;
}
