// An image's texture for both GL renderers (fixed-function and
// programmable): the size check, the upload of its RGBA8 pixels, and how it
// is sampled: the nearest texel where the image lands one texel on each
// pixel, a blend of four elsewhere. Declarations only.
#pragma once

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
