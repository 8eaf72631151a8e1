#pragma once

// Sets the swap interval of the GL context current on the calling thread:
// 1 makes each buffer swap wait for the vertical retrace, 0 does not.
// Does nothing when no context is current or the driver offers no control.
extern "C" void setCurrentContextSwapInterval(int interval);
