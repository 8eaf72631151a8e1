// The bitmap font atlas: freeglut's 8x13 glyph bitmaps unpacked once into an
// alpha image, and the layout of strings as window-pixel quads. Touches no GL.
#include "graphics/ofBitmapFontAtlas.h"

#include <cmath>
#include <cstddef>

#include "graphics/ofFreeglutFont.h"

const ofBitmapFontAtlas& ofBitmapFontAtlas::get() {
    static const ofBitmapFontAtlas atlas;
    return atlas;
}

ofBitmapFontAtlas::ofBitmapFontAtlas() {
    const FreeglutBitmapFont& font = fgFontFixed8x13;
    lineStep = font.height;
    // glBitmap puts a glyph's lower left corner at floor(raster - orig); with
    // the raster on whole pixels that is a whole-pixel offset as long as the
    // origin is whole, as it is in this font.
    const int xorig = static_cast<int>(std::floor(font.xorig));
    const int yorig = static_cast<int>(std::floor(font.yorig));
    for (int c = 0; c < 256 && c < font.quantity; c++) {
        const unsigned char* data = font.characters[c];
        ofBitmapGlyph& g = glyphs[c];
        g.cellX = (c % kColumns) * kCellW;
        g.cellY = (c / kColumns) * kCellH;
        g.advance = data[0];
        g.xorig = xorig;
        g.yorig = yorig;
        // Wider or taller glyphs than a cell would spill into the next: drawn as nothing.
        if (data[0] > kCellW || font.height > kCellH) continue;
        g.width = data[0];
        g.height = g.width > 0 ? font.height : 0;
        const int rowBytes = (g.width + 7) / 8;
        int left = g.width, right = -1, bottom = g.height, top = -1;  // the ink, inclusive
        for (int row = 0; row < g.height; row++) {
            const unsigned char* bits = data + 1 + static_cast<std::size_t>(row) * rowBytes;
            // Bottom row first in the font, top row first in the atlas.
            unsigned char* out = pixels + static_cast<std::size_t>(g.cellY + g.height - 1 - row) * kWidth + g.cellX;
            for (int col = 0; col < g.width; col++) {
                const bool set = (bits[col / 8] >> (7 - col % 8)) & 1;
                out[col] = set ? 255 : 0;
                if (!set) continue;
                left = col < left ? col : left;
                right = col > right ? col : right;
                bottom = row < bottom ? row : bottom;
                top = row > top ? row : top;
            }
        }
        // A blank glyph (the space) only moves the pen: no quad to fill.
        if (right < 0) {
            g.width = 0;
            g.height = 0;
            continue;
        }
        g.inkLeft = left;
        g.inkBottom = bottom;
        g.inkWidth = right - left + 1;
        g.inkHeight = top - bottom + 1;
    }
}

bool ofBitmapFontAtlas::quad(unsigned char c, int x, int y, ofBitmapGlyphQuad& q) const {
    const ofBitmapGlyph& g = glyphs[c];
    if (g.width <= 0 || g.height <= 0) return false;
    const float sx = 1.0f / static_cast<float>(kWidth);
    const float sy = 1.0f / static_cast<float>(kHeight);
    q.x0 = x - g.xorig + g.inkLeft;
    q.y0 = y - g.yorig + g.inkBottom;
    q.x1 = q.x0 + g.inkWidth;
    q.y1 = q.y0 + g.inkHeight;
    // The quad's lower edge meets the ink's bottom row, which lies inkBottom
    // rows above the cell's last row in the atlas; texel edges land on pixel
    // edges, so nearest sampling at pixel centres picks one texel.
    q.s0 = static_cast<float>(g.cellX + g.inkLeft) * sx;
    q.s1 = static_cast<float>(g.cellX + g.inkLeft + g.inkWidth) * sx;
    q.t0 = static_cast<float>(g.cellY + g.height - g.inkBottom) * sy;
    q.t1 = static_cast<float>(g.cellY + g.height - g.inkBottom - g.inkHeight) * sy;
    return true;
}

int ofBitmapFontAtlas::layout(const char* text, int x, int y, ofBitmapGlyphQuad* quads, int capacity) const {
    if (text == nullptr) return 0;
    int penX = x;
    int penY = y;
    int count = 0;
    ofBitmapGlyphQuad q;
    for (const char* p = text; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            penX = x;
            penY -= lineStep;
            continue;
        }
        if (quad(c, penX, penY, q)) {
            if (count < capacity) quads[count] = q;
            count++;
        }
        penX += glyphs[c].advance;
    }
    return count;
}
