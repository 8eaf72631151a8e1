// ofTrueTypeFont, text in an outline font (TrueType, OpenType): the glyphs
// rendered by FreeType once, when the font is loaded, into a coverage atlas
// that the current renderer draws from as textured quads, so drawing text
// allocates nothing. UTF-8 text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "utils/ofRectangle.h"

class ofTrueTypeFont {
public:
    ofTrueTypeFont() = default;
    ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;  // the renderer's atlas has one owner
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;

    // size: pixels per em (FreeType's pixel size; points at 72 dpi).
    // Antialiased glyphs have 256 levels of coverage, others are on or off.
    // Loads the printable ASCII and Latin-1 characters, Latin Extended-A
    // (U+0100..U+017F) and the common punctuation of U+2013..U+20AC; other
    // characters show the font's missing-glyph box. A relative path is
    // resolved by ofToDataPath (utils/ofDataPath.h). On failure logs an error
    // naming the path tried, returns false and keeps the font as it was.
    bool loadFont(const std::string& path, int size, bool antialiased = true);
    bool isLoaded() const { return loaded; }

    // (x, y) is the left end of the first line's baseline, as for
    // ofDrawBitmapString; '\n' starts a new line getLineHeight() lower. The
    // glyphs follow every transform, in the current colour, blended.
    void drawString(const std::string& text, float x, float y);
    void drawString(const char* text, float x, float y);  // no string made, for text in a buffer

    // The box of the glyphs' ink for text drawn at (x, y); at (x, y) with
    // size 0 when nothing is drawn. stringWidth and stringHeight are its size.
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y) const;
    float stringWidth(const std::string& text) const;
    float stringHeight(const std::string& text) const;
    // The font's distance from one baseline to the next, in pixels.
    float getLineHeight() const { return lineHeight; }
    // The pixel size it was loaded at.
    int getSize() const { return size; }

    // The coverage atlas, for tests and renderers: atlasWidth x atlasHeight
    // bytes, top row first.
    const unsigned char* getAtlas() const { return atlas.empty() ? nullptr : atlas.data(); }
    int getAtlasWidth() const { return atlasWidth; }
    int getAtlasHeight() const { return atlasHeight; }

private:
    struct Glyph {
        int advance = 0;  // pixels to the next pen position
        int left = 0;     // bitmap's left edge from the pen
        int top = 0;      // bitmap's top row above the baseline
        int width = 0;
        int height = 0;
        int atlasX = 0;
        int atlasY = 0;
    };
    const Glyph& glyphFor(unsigned int codePoint) const;
    void drawText(const char* text, std::size_t length, float x, float y);
    void flush();

    std::vector<Glyph> glyphs;  // the loaded set, in the order of codePointSlot; the missing glyph last
    std::vector<unsigned char> atlas;
    int atlasWidth = 0;
    int atlasHeight = 0;
    float lineHeight = 0.0f;
    int size = 0;
    bool loaded = false;
    ofTextureSlot texture;

    // Glyph quads waiting to be drawn: fixed storage, handed over in batches.
    static constexpr int kBatch = 128;
    float quadXY[kBatch * 8] = {};
    float quadUV[kBatch * 8] = {};
    int pending = 0;
};
