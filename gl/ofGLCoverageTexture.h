// Coverage textures for both GL renderers: one byte a texel, as the bitmap
// font's atlas and outline fonts' glyph pages are, in the format a renderer
// samples (alpha on the fixed-function pipeline, red on the programmable
// one, which has no alpha-only format). Declarations only.
#pragma once

#include "graphics/ofBaseRenderer.h"

// Copies w x h bytes (rows packed) to texture as internalFormat/format,
// sampled with filter (GL_NEAREST or GL_LINEAR) and clamped at the edges,
// whatever unpacking the sketch left (put back after); leaves no texture
// bound.
void ofGLUploadCoverage(unsigned int texture, const unsigned char* bytes, int w, int h, int filter,
                        unsigned int internalFormat, unsigned int format);

// An outline font's w x h glyph page as atlas's texture, copied when it is
// stale or not made yet (as when another renderer drew the font first),
// sampled as a blend. False for a page larger than GL's textures, said once
// for the atlas: its text is not drawn (not drawn as untextured boxes).
bool ofGLPrepareGlyphPage(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h,
                          unsigned int internalFormat, unsigned int format);
