// Reading drawn pixels back through the current renderer: the one path of
// frame saving, offscreen rendering and image grabs.
#pragma once

// Copies the rectangle whose top-left corner is (x, y) in window pixels (origin
// top-left, y downward) and which is w x h pixels large, of a frame frameW x
// frameH pixels large, from the buffer being drawn into dst, as RGBA8 rows with
// the top row first. dst holds w * h * 4 bytes and belongs to the caller, who
// reuses it from frame to frame. Parts outside the frame read as zeros.
void ofReadPixelsTopDown(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst);

// The same within the frame the renderer last set up (its viewport or screen
// projection): the frame being drawn.
void ofReadPixelsTopDown(int x, int y, int w, int h, unsigned char* dst);
