// Reading the bound framebuffer back with glReadPixels, for any GL renderer
// (fixed-function or programmable): the pack settings it needs set and put
// back. Touches the current GL context.
#pragma once

// As ofBaseRenderer::readPixels: the w x h rectangle at (x, y), origin
// top-left, of a frameW x frameH frame into dst as RGBA8 rows, top row
// first; parts outside the frame read as zeros.
void ofGLReadFramePixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst);
