// Bitmap text: the public calls, drawn by the current renderer, and its
// measurement from the atlas's glyph pixels.
#include "graphics/ofBitmapFont.h"

#include <algorithm>
#include <cstddef>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofBitmapFontAtlas.h"
#include "graphics/ofCurrentRenderer.h"

void ofDrawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    ofGetCurrentRenderer().drawBitmapString(text, x, y);
}

void ofDrawBitmapString(const std::string& text, float x, float y) {
    ofDrawBitmapString(text.c_str(), x, y);
}

ofRectangle ofBitmapStringBoundingBox(const std::string& text, float x, float y) {
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    int penX = 0;
    int baseline = 0;  // y downward from the first baseline, in whole pixels
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            penX = 0;
            baseline += atlas.lineHeight();
            continue;
        }
        const ofBitmapGlyph& g = atlas.glyph(c);
        // The glyph's rows, top first in the atlas; its bottom row sits yorig
        // below the baseline, its left column xorig left of the pen.
        const int left = penX - g.xorig;
        const int top = baseline + g.yorig - g.height;
        for (int row = 0; row < g.height; row++) {
            const unsigned char* line =
                atlas.alpha() + static_cast<std::ptrdiff_t>(g.cellY + row) * atlas.width() + g.cellX;
            for (int col = 0; col < g.width; col++) {
                if (line[col] == 0) continue;
                const int px = left + col;
                const int py = top + row;
                if (!any) {
                    minX = maxX = px;
                    minY = maxY = py;
                    any = true;
                } else {
                    minX = std::min(minX, px), maxX = std::max(maxX, px);
                    minY = std::min(minY, py), maxY = std::max(maxY, py);
                }
            }
        }
        penX += g.advance;
    }
    if (!any) return ofRectangle(x, y, 0.0f, 0.0f);
    return ofRectangle(x + static_cast<float>(minX), y + static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                       static_cast<float>(maxY - minY + 1));
}

float ofBitmapStringWidth(const std::string& text) {
    return ofBitmapStringBoundingBox(text, 0.0f, 0.0f).width;
}

float ofBitmapStringHeight(const std::string& text) {
    return ofBitmapStringBoundingBox(text, 0.0f, 0.0f).height;
}
