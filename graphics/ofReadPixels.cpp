// Read-back: forwards to the current renderer, with the frame's size given or
// the one it last set up.
#include "graphics/ofReadPixels.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

void ofReadPixelsTopDown(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) {
    ofGetCurrentRenderer().readPixels(x, y, w, h, frameW, frameH, dst);
}

void ofReadPixelsTopDown(int x, int y, int w, int h, unsigned char* dst) {
    ofBaseRenderer& renderer = ofGetCurrentRenderer();
    renderer.readPixels(x, y, w, h, renderer.getFrameWidth(), renderer.getFrameHeight(), dst);
}
