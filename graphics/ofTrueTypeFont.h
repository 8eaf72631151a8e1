// ofTrueTypeFont, text in an outline font (TrueType, OpenType): the glyphs
// rendered by FreeType once, when the font is loaded, into a coverage atlas
// of one or more pages, each small enough to be a texture, that the current
// renderer draws from as textured quads, so drawing text allocates nothing.
// UTF-8 text.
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
    // naming the path tried, returns false and keeps the font as it was. A
    // size whose glyphs do not fit a page (kPageSide a side) or whose pages
    // would exceed kMaxAtlasBytes is refused from the glyphs' outlines,
    // before any is rendered.
    bool loadFont(const std::string& path, int size, bool antialiased = true);

    // The largest page side: a texture size every GL of the last decade
    // makes (GL 3 promises 1024; desktop GPUs and Mesa make 16384).
    static constexpr int kPageSide = 4096;
    // The most coverage a font may hold, all its pages together.
    static constexpr long long kMaxAtlasBytes = 256ll << 20;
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

    // The coverage atlas, for tests and renderers: page p is
    // getAtlasWidth() x getAtlasHeight(p) bytes, top row first. Small fonts
    // have one page 512 wide; larger ones pages up to kPageSide a side.
    int getPageCount() const { return static_cast<int>(pages.size()); }
    const unsigned char* getAtlas(int page = 0) const;
    int getAtlasWidth() const { return atlasWidth; }
    int getAtlasHeight(int page = 0) const;

private:
    struct Glyph {
        int advance = 0;  // pixels to the next pen position
        int left = 0;     // bitmap's left edge from the pen
        int top = 0;      // bitmap's top row above the baseline
        int width = 0;
        int height = 0;
        int atlasX = 0;
        int atlasY = 0;
        int page = 0;
    };
    struct Page {
        std::vector<unsigned char> coverage;  // atlasWidth x height
        int height = 0;
        ofTextureSlot texture;  // the renderer's copy
    };
    const Glyph& glyphFor(unsigned int codePoint) const;
    void drawText(const char* text, std::size_t length, float x, float y);
    void flush();
    void releaseTextures();

    std::vector<Glyph> glyphs;  // the loaded set, in the order of codePointSlot; the missing glyph last
    std::vector<Page> pages;
    int atlasWidth = 0;
    float lineHeight = 0.0f;
    int size = 0;
    bool loaded = false;

    // Glyph quads waiting to be drawn: fixed storage, handed over in batches.
    static constexpr int kBatch = 128;
    float quadXY[kBatch * 8] = {};
    float quadUV[kBatch * 8] = {};
    int pending = 0;
    int pendingPage = 0;  // the page the waiting quads are drawn from
};
