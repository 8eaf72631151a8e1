// An image's texture for both GL renderers (fixed-function and
// programmable): the size check, the upload of its RGBA8 pixels, and its
// sampling, the nearest texel where the image lands one texel on each pixel
// and a blend of four elsewhere; with the templates that put images and
// buffers through either renderer's batch. Touches the current GL context's
// texture objects and binding, and the log.
#pragma once

#include "gl/ofGLTexturedQuad.h"
#include "graphics/ofBaseRenderer.h"

// GL's largest texture side, asked once: the context never changes it.
int ofGLMaxTextureSize();

// Whether w x h pixels at rgba can be slot's texture: false for no pixels,
// and for a size larger than GL's textures (said once for the slot, where GL
// would make no texture and the quad would show the bare colour).
bool ofGLImageFits(ofTextureSlot& slot, const unsigned char* rgba, int w, int h);

// Copies the pixels to slot's texture (made on first use, remade at a new
// size, sampled as a blend), marks it fresh and leaves no texture bound.
void ofGLUploadImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h);

// Whether a w x h image drawn dw x dh at (x, y) through the matrices lands
// at its own size, unturned, on whole pixels of a frameW x frameH frame:
// there every pixel centre is a texel centre and the nearest texel is what
// a blend of four gives.
bool ofGLImageOnPixels(const ofMatrixStack& matrices, int frameW, int frameH, float x, float y, float dw, float dh,
                       int w, int h);

// Sets the texture's sampling to the nearest texel or a blend of four, and
// leaves no texture bound.
void ofGLSetTextureSampling(unsigned int texture, bool nearest);

// The image's texture made current with its pixels, what batch holds of the
// old ones drawn first; false when it cannot be (see ofGLImageFits).
template <class Batch>
bool ofGLPrepareImage(Batch& batch, ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    if (!ofGLImageFits(slot, rgba, w, h)) return false;
    if (slot.stale) {
        batch.flush();
        ofGLUploadImage(slot, rgba, w, h);
    }
    return true;
}

// A quad of state's texture through batch, sampled nearest or as a blend:
// when that changes, what batch holds is drawn first, as it was sampled, and
// *sampledNearest follows.
template <class Batch, class State>
void ofGLPutSampledQuad(Batch& batch, const State& state, bool* sampledNearest, bool nearest, float x0, float y0,
                        float x1, float y1, float s0, float t0, float s1, float t1, const float* rgba) {
    if (nearest != *sampledNearest) {
        batch.flush();
        ofGLSetTextureSampling(state.texture, nearest);
        *sampledNearest = nearest;
    }
    ofGLPutTexturedQuad(batch, state, x0, y0, x1, y1, s0, t0, s1, t1, rgba);
}
