// How the C library's heap treats memory freed inside a frame. Touches only
// glibc's malloc settings.
#pragma once

// Keeps freed memory in the process instead of handing it back to the kernel.
// Mesa takes and frees megabytes inside every frame (more with a colour change
// before each shape); by default glibc returns them at each free and faults
// them in again the next frame, which can cost most of a frame's time. Called
// by ofSetupOpenGL for every window and offscreen program, and by the render
// command before it starts its jobs; calling it again changes nothing.
void ofKeepFreedHeap();
