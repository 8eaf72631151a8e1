// Swap-interval control for vertical sync, through GLX's swap-control
// extensions. Touches only the current GLX context and drawable.
#pragma once

// Sets the swap interval of the GL context current on the calling thread:
// 1 makes each buffer swap wait for the vertical retrace, 0 does not.
// Does nothing when no context is current or the driver offers no control.
extern "C" void setCurrentContextSwapInterval(int interval);

// The swap-control extension to use, given a GLX extension list: the
// per-drawable EXT one first, then the older context-wide MESA and SGI ones.
enum class SwapControl {
    Unavailable,
    EXT,
    MESA,
    SGI
};
SwapControl chooseSwapControl(const char* glxExtensions);
