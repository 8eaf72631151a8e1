// Reading drawn pixels back from the GL context that is current: the one
// place that calls glReadPixels, shared by frame saving, offscreen rendering
// and image grabs.
#pragma once

// Copies the rectangle whose top-left corner is (x, y) in window pixels (origin
// top-left, y downward) and which is w x h pixels large from the current read
// buffer into dst, as RGBA8 rows with the top row first. dst holds w * h * 4
// bytes and belongs to the caller, who reuses it from frame to frame.
void ofReadPixelsTopDown(int x, int y, int w, int h, unsigned char* dst);
