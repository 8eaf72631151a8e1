// The 8x13 bitmap font as one alpha image with each glyph's cell, and the
// window-pixel quads that draw a string from it with the same pixels as
// ofDrawBitmapString's glBitmap calls. No GL: built once from freeglut's
// exported font data, for a renderer to upload and draw as textured quads.
#pragma once

// A glyph's place in the atlas and how it sits on the pen, in pixels.
struct ofBitmapGlyph {
    int cellX = 0;  // left column of the glyph in the atlas
    int cellY = 0;  // top row of the glyph in the atlas
    int width = 0;  // 0 for glyphs that draw nothing
    int height = 0;
    int xorig = 0;    // the glyph's left edge is this far left of the pen
    int yorig = 0;    // its bottom row is this far below the baseline
    int advance = 0;  // how far the pen moves right after it
    // The box round the glyph's set pixels, from its left column and bottom
    // row: all a quad needs to cover, since the rest is transparent.
    int inkLeft = 0;
    int inkBottom = 0;
    int inkWidth = 0;
    int inkHeight = 0;
};

// One glyph to draw: a rectangle of whole window pixels (x right, y up, as
// glWindowPos counts) round the glyph's ink, and the atlas texels that fill
// it one to one.
struct ofBitmapGlyphQuad {
    int x0, y0, x1, y1;    // x0 < x1, y0 < y1: edges between pixels
    float s0, t0, s1, t1;  // texture coordinates at (x0, y0) and (x1, y1)
};

class ofBitmapFontAtlas {
public:
    // Built on first use; the same atlas for the whole process.
    static const ofBitmapFontAtlas& get();

    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // width() * height() bytes, top row first: 255 where a glyph sets a pixel, 0 elsewhere.
    const unsigned char* alpha() const { return pixels; }
    const ofBitmapGlyph& glyph(unsigned char c) const { return glyphs[c]; }
    int lineHeight() const { return lineStep; }

    // The quads for text whose first baseline starts at window pixel (x, y):
    // the raster position ofDrawBitmapString rounds the projected point to.
    // '\n' moves one line height down and back to x. Writes at most capacity
    // quads and returns how many the text needs, so a short buffer shows in
    // the result. Glyphs that draw nothing give no quad.
    int layout(const char* text, int x, int y, ofBitmapGlyphQuad* quads, int capacity) const;
    // The quad of glyph c with the pen at window pixel (x, y), as layout
    // places it; false for a glyph that draws nothing.
    bool quad(unsigned char c, int x, int y, ofBitmapGlyphQuad& q) const;

    static constexpr int kColumns = 16;  // 16 x 16 cells hold the 256 glyphs
    static constexpr int kCellW = 8;
    static constexpr int kCellH = 16;  // the font's 14 rows and spare rows, so a cell never bleeds into the next
    static constexpr int kWidth = kColumns * kCellW;
    static constexpr int kHeight = 16 * kCellH;

private:
    ofBitmapFontAtlas();
    unsigned char pixels[kWidth * kHeight] = {};
    ofBitmapGlyph glyphs[256];
    int lineStep = 0;
};
