// Bitmap text for both GL renderers: the 8x13 font's glyphs as quads from the
// font atlas (graphics/ofBitmapFontAtlas.h) in window pixels, with the pixels
// glBitmap gives for the same text: the start projected through the current
// matrices and rounded to a whole pixel, each glyph's texels one to one on
// pixels. Touches only the batch it is given.
#pragma once

#include "gl/ofGLTexturedQuad.h"
#include "graphics/ofBitmapFontAtlas.h"
#include "graphics/ofMatrixStack.h"

// Where the baseline's start (x, y) lands in a frameW x frameH frame's window
// pixels (x right, y up), through the matrices, rounded to the pixel grid as
// the raster position always was, so that text never lands a pixel off
// because of rounding in the matrices; false where it does not project.
bool ofGLBitmapTextStart(const ofMatrixStack& matrices, int frameW, int frameH, float x, float y, int* startX,
                         int* startY);

// The text's glyphs from (startX, startY), a newline going back to startX a
// line lower, as quads in state (the atlas's texture, window space).
template <class Batch, class State>
void ofGLPutBitmapText(Batch& batch, const State& state, const char* text, int startX, int startY, const float* rgba) {
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    int penX = startX;
    int penY = startY;
    ofBitmapGlyphQuad q;
    for (const char* p = text; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            penX = startX;
            penY -= atlas.lineHeight();
            continue;
        }
        if (atlas.quad(c, penX, penY, q)) {
            ofGLPutTexturedQuad(batch, state, static_cast<float>(q.x0), static_cast<float>(q.y0),
                                static_cast<float>(q.x1), static_cast<float>(q.y1), q.s0, q.t0, q.s1, q.t1, rgba);
        }
        penX += atlas.glyph(c).advance;
    }
}
