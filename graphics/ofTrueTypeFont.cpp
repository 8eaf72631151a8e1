// Outline fonts: FreeType renders the loaded character set once into the
// pages of a coverage atlas, after its outlines show that they fit (FreeType
// is opened and closed inside loadFont); drawing
// lays out UTF-8 text into fixed quad storage and hands it to the current
// renderer. Touches the font's own storage, the renderer's copy of its atlas
// and the log.
#include "graphics/ofTrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/ofCurrentRenderer.h"
#include "utils/ofDataPath.h"
#include "utils/ofUtils.h"

namespace {

constexpr unsigned int kAsciiFirst = 0x20;
constexpr unsigned int kAsciiLast = 0x7e;
constexpr unsigned int kLatinFirst = 0xa0;
constexpr unsigned int kLatinLast = 0x17f;  // Latin-1 and Latin Extended-A
constexpr int kAsciiCount = static_cast<int>(kAsciiLast - kAsciiFirst + 1);
constexpr int kLatinCount = static_cast<int>(kLatinLast - kLatinFirst + 1);
// Dashes, quotes, bullet, ellipsis, euro.
constexpr unsigned int kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2026, 0x20ac};
constexpr int kExtraCount = static_cast<int>(sizeof(kExtras) / sizeof(kExtras[0]));
constexpr int kSlots = kAsciiCount + kLatinCount + kExtraCount;  // the missing glyph is slot kSlots
constexpr unsigned int kReplacement = 0xfffd;
constexpr int kSmallWidth = 512;  // the atlas of a small font

// The glyph slot of a code point; kSlots (the missing glyph) when not loaded.
int codePointSlot(unsigned int cp) {
    // 'A' (0x41) gives slot 33, U+00E9 gives 95 + 73 = 168 and the euro, last of the extras, 95 +
    // 224 + 8 = 327.
    if (cp >= kAsciiFirst && cp <= kAsciiLast) return static_cast<int>(cp - kAsciiFirst);
    if (cp >= kLatinFirst && cp <= kLatinLast) return kAsciiCount + static_cast<int>(cp - kLatinFirst);
    for (int i = 0; i < kExtraCount; i++)
        if (kExtras[i] == cp) return kAsciiCount + kLatinCount + i;
    return kSlots;
}

// The inverse of codePointSlot for slots 0 to kSlots - 1. The missing glyph's slot has no code
// point and would index past kExtras, so loadFont tests for it before calling.
unsigned int slotCodePoint(int slot) {
    if (slot < kAsciiCount) return kAsciiFirst + static_cast<unsigned int>(slot);
    if (slot < kAsciiCount + kLatinCount) return kLatinFirst + static_cast<unsigned int>(slot - kAsciiCount);
    return kExtras[slot - kAsciiCount - kLatinCount];
}

// The next code point of UTF-8 text at *p, moving *p past it; a malformed
// sequence gives U+FFFD and moves one byte.
unsigned int nextCodePoint(const unsigned char** p, const unsigned char* end) {
    // The first byte is read unchecked, so callers must have *p < end. The lead byte's high bits
    // give the number of continuation bytes and its low bits start the value: E2 82 AC starts at
    // 2, becomes 0x82, then 0x20AC.
    const unsigned char* s = *p;
    const unsigned int c = s[0];
    int extra = 0;
    unsigned int cp = 0;
    if (c < 0x80) {
        *p = s + 1;
        return c;
    } else if ((c & 0xe0) == 0xc0) {
        extra = 1;
        cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
        extra = 2;
        cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        *p = s + 1;
        // A continuation byte without a lead, or a lead of 0xf8 and above.
        return kReplacement;
    }
    // The last byte needed is s[extra], so a sequence cut off by the end of the text stops here,
    // before the loop could read beyond it.
    if (end - s <= extra) {
        *p = s + 1;
        return kReplacement;
    }
    for (int i = 1; i <= extra; i++) {
        if ((s[i] & 0xc0) != 0x80) {
            *p = s + 1;
            return kReplacement;
        }
        cp = (cp << 6) | (s[i] & 0x3fu);
    }
    // Overlong forms and surrogates are malformed too.
    static const unsigned int kLeast[] = {0, 0x80, 0x800, 0x10000};
    // C0 80, for instance, decodes to 0, below the 0x80 that two bytes must at least reach.
    if (cp < kLeast[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        *p = s + 1;
        return kReplacement;
    }
    *p = s + extra + 1;
    return cp;
}

// FreeType's 26.6 fixed point has 64 units to the pixel; adding half a pixel before the shift
// rounds to nearest: 600 units (9.375 pixels) give 632 >> 6 = 9.
int roundPixels(FT_Pos v) {
    return static_cast<int>((v + 32) >> 6);
}

// Glyphs in rows on pages `width` wide and at most `side` tall, one pixel of
// empty space round each so that filtering never reaches a neighbour; a
// page full to `side` rows starts the next. Pages are as tall as their rows.
struct Shelves {
    Shelves(int w, int s) : width(w), side(s) {}
    // Places a w x h glyph: its page and top-left corner.
    void place(int w, int h, int* page, int* x, int* y) {
        if (penX + w + 1 > width) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > side) {
            closed += static_cast<long long>(width) * pageHeight;
            pages++;
            pageHeight = 0;
            penX = 1;
            penY = 1;
            rowHeight = 0;
        }
        *page = pages - 1;
        *x = penX;
        *y = penY;
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
        pageHeight = std::max(pageHeight, penY + h + 1);
    }
    // The pages' bytes so far, one a pixel.
    long long bytes() const { return closed + static_cast<long long>(width) * pageHeight; }

    int width;
    int side;
    int pages = 1;
    int pageHeight = 0;  // the last page's
    int penX = 1;
    int penY = 1;
    int rowHeight = 0;
    long long closed = 0;  // the bytes of the pages before the last
};

}  // namespace

ofTrueTypeFont::~ofTrueTypeFont() {
    releaseTextures();
}

bool ofTrueTypeFont::loadFont(const std::string& given, int pixelSize, bool antialiased) {
    // A relative path is in the data folder; every error line names the path tried.
    const std::string path = ofToDataPath(given);
    if (pixelSize <= 0) {
        ofLog(OF_LOG_ERROR, "ofTrueTypeFont: size %d of %s is not above 0", pixelSize, path.c_str());
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ofLog(OF_LOG_ERROR, "ofTrueTypeFont: FreeType did not start; %s not loaded", path.c_str());
        return false;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        ofLog(OF_LOG_ERROR, "ofTrueTypeFont: cannot open %s: %s", path.c_str(), std::strerror(errno));
        FT_Done_FreeType(library);
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        ofLog(OF_LOG_ERROR, "ofTrueTypeFont: could not load %s as a font", path.c_str());
        if (face != nullptr) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }

    const FT_Int32 target = antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    const auto glyphIndex = [face](int slot) -> FT_UInt {
        return slot == kSlots ? 0 : FT_Get_Char_Index(face, slotCodePoint(slot));
    };
    const auto fail = [&]() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    };

    // The glyphs' sizes from their (hinted) outlines, before any is
    // rendered: rendering rounds the outline's box out to whole pixels, a
    // pixel more each way at most. Packed as the bitmaps will be, they show
    // whether the font fits, and whether one small page holds it.
    std::vector<std::pair<int, int>> boxes;
    int widest = 0;
    int tallest = 0;
    for (int slot = 0; slot <= kSlots; slot++) {
        const FT_UInt index = glyphIndex(slot);
        if (index == 0 && slot != kSlots) continue;
        if (FT_Load_Glyph(face, index, target) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        const auto w =
            static_cast<int>(std::min<long long>(((static_cast<long long>(m.width) + 63) >> 6) + 2, 1 << 30));
        const auto h =
            static_cast<int>(std::min<long long>(((static_cast<long long>(m.height) + 63) >> 6) + 2, 1 << 30));
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
        boxes.emplace_back(w, h);
    }
    if (widest + 2 > kPageSide || tallest + 2 > kPageSide) {
        ofLog(OF_LOG_ERROR,
              "ofTrueTypeFont: at size %d the glyphs of %s reach %d x %d pixels, more than a texture of %d a side; "
              "not loaded",
              pixelSize, path.c_str(), widest, tallest, kPageSide);
        return fail();
    }
    const auto packed = [&boxes](int width) {
        Shelves shelves(width, kPageSide);
        int page = 0, x = 0, y = 0;
        for (const auto& box : boxes) shelves.place(box.first, box.second, &page, &x, &y);
        return shelves;
    };
    const Shelves estimate = packed(kPageSide);
    if (estimate.bytes() > kMaxAtlasBytes) {
        ofLog(OF_LOG_ERROR,
              "ofTrueTypeFont: at size %d the glyphs of %s need %lld MiB of atlas, more than %lld; not loaded",
              pixelSize, path.c_str(), estimate.bytes() >> 20, kMaxAtlasBytes >> 20);
        return fail();
    }
    // One page 512 wide holds a small font; larger ones take pages as wide
    // as a texture may be.
    const int width = widest + 2 <= kSmallWidth && packed(kSmallWidth).pages == 1 ? kSmallWidth : kPageSide;

    // Each glyph rendered and put straight in its page.
    std::vector<Glyph> newGlyphs(static_cast<std::size_t>(kSlots) + 1);
    std::vector<Page> newPages(1);
    Shelves shelves(width, kPageSide);
    for (int slot = 0; slot <= kSlots; slot++) {
        const FT_UInt index = glyphIndex(slot);
        Glyph& g = newGlyphs[static_cast<std::size_t>(slot)];
        if (index == 0 && slot != kSlots) continue;  // filled from the missing glyph below
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | target) != 0) continue;
        const FT_GlyphSlot gs = face->glyph;
        const FT_Bitmap& bm = gs->bitmap;
        g.advance = roundPixels(gs->advance.x);
        g.left = gs->bitmap_left;
        g.top = gs->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        if (g.width == 0 || g.height == 0) continue;
        if (g.width + 2 > width || g.height + 2 > kPageSide) {
            ofLog(OF_LOG_ERROR,
                  "ofTrueTypeFont: at size %d a glyph of %s is %d x %d pixels, more than a page; not loaded", pixelSize,
                  path.c_str(), g.width, g.height);
            return fail();
        }
        shelves.place(g.width, g.height, &g.page, &g.atlasX, &g.atlasY);
        // The bound holds for the pages themselves, whatever the outlines said.
        if (shelves.bytes() > kMaxAtlasBytes) {
            ofLog(OF_LOG_ERROR,
                  "ofTrueTypeFont: at size %d the glyphs of %s need more than %lld MiB of atlas; not loaded", pixelSize,
                  path.c_str(), kMaxAtlasBytes >> 20);
            return fail();
        }
        if (g.page == static_cast<int>(newPages.size())) newPages.emplace_back();
        Page& page = newPages.back();
        if (shelves.pageHeight > page.height) {
            page.height = shelves.pageHeight;
            page.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(page.height), 0);
        }
        for (int row = 0; row < g.height; row++) {
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            unsigned char* dst =
                &page.coverage[static_cast<std::size_t>(g.atlasY + row) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(g.atlasX)];
            for (int col = 0; col < g.width; col++) {
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) != 0 ? 255 : 0;
                } else {
                    dst[col] = src[col];
                }
            }
        }
    }
    const int lineSpacing = roundPixels(face->size->metrics.height);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    for (Page& page : newPages) {
        if (page.height == 0) {  // a font with no ink at all: one empty row
            page.height = 1;
            page.coverage.assign(static_cast<std::size_t>(width), 0);
        }
    }
    // Characters the font lacks show its missing glyph.
    for (int slot = 0; slot < kSlots; slot++) {
        Glyph& g = newGlyphs[static_cast<std::size_t>(slot)];
        if (g.advance == 0 && g.width == 0) g = newGlyphs[kSlots];
    }

    // The renderer's copies of the old pages are made again from the new
    // ones on their first draw; those of pages the font no longer has go.
    for (std::size_t i = 0; i < pages.size() && i < newPages.size(); i++) {
        newPages[i].texture = pages[i].texture;
        newPages[i].texture.stale = true;
        pages[i].texture = ofTextureSlot();
    }
    releaseTextures();
    glyphs.swap(newGlyphs);
    pages.swap(newPages);
    atlasWidth = width;
    lineHeight = static_cast<float>(lineSpacing);
    size = pixelSize;
    loaded = true;
    return true;
}

void ofTrueTypeFont::releaseTextures() {
    for (Page& page : pages)
        if (page.texture.id != 0) ofGetCurrentRenderer().releaseImage(page.texture);
}

const unsigned char* ofTrueTypeFont::getAtlas(int page) const {
    if (page < 0 || page >= getPageCount()) return nullptr;
    return pages[static_cast<std::size_t>(page)].coverage.data();
}

int ofTrueTypeFont::getAtlasHeight(int page) const {
    if (page < 0 || page >= getPageCount()) return 0;
    return pages[static_cast<std::size_t>(page)].height;
}

const ofTrueTypeFont::Glyph& ofTrueTypeFont::glyphFor(unsigned int codePoint) const {
    // The slot is at most kSlots, the table's last index, but the table is empty until a font is
    // loaded: callers check loaded first.
    return glyphs[static_cast<std::size_t>(codePointSlot(codePoint))];
}

void ofTrueTypeFont::flush() {
    if (pending == 0) return;
    Page& page = pages[static_cast<std::size_t>(pendingPage)];
    ofGetCurrentRenderer().drawGlyphs(page.texture, page.coverage.data(), atlasWidth, page.height, quadXY, quadUV,
                                      pending);
    pending = 0;
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) {
    drawText(text.data(), text.size(), x, y);
}

void ofTrueTypeFont::drawString(const char* text, float x, float y) {
    if (text != nullptr) drawText(text, std::strlen(text), x, y);
}

void ofTrueTypeFont::drawText(const char* text, std::size_t length, float x, float y) {
    if (!loaded || length == 0) return;
    const float du = 1.0f / static_cast<float>(atlasWidth);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    float penX = x;
    float baseline = y;
    while (p < end) {
        const unsigned int cp = nextCodePoint(&p, end);
        if (cp == '\n') {
            penX = x;
            baseline += lineHeight;
            continue;
        }
        if (cp < kAsciiFirst) continue;  // other control characters take no room
        const Glyph& g = glyphFor(cp);
        if (g.width > 0 && g.height > 0) {
            // Quads of one page at a time: another page is another texture.
            if (g.page != pendingPage) {
                flush();
                pendingPage = g.page;
            }
            const float dv = 1.0f / static_cast<float>(pages[static_cast<std::size_t>(g.page)].height);
            const float l = penX + static_cast<float>(g.left);
            const float t = baseline - static_cast<float>(g.top);
            const float r = l + static_cast<float>(g.width);
            const float b = t + static_cast<float>(g.height);
            const float u0 = static_cast<float>(g.atlasX) * du;
            const float v0 = static_cast<float>(g.atlasY) * dv;
            const float u1 = static_cast<float>(g.atlasX + g.width) * du;
            const float v1 = static_cast<float>(g.atlasY + g.height) * dv;
            float* q = &quadXY[static_cast<std::size_t>(pending) * 8];
            float* w = &quadUV[static_cast<std::size_t>(pending) * 8];
            q[0] = l, q[1] = t, q[2] = r, q[3] = t, q[4] = r, q[5] = b, q[6] = l, q[7] = b;
            w[0] = u0, w[1] = v0, w[2] = u1, w[3] = v0, w[4] = u1, w[5] = v1, w[6] = u0, w[7] = v1;
            if (++pending == kBatch) flush();
        }
        penX += static_cast<float>(g.advance);
    }
    flush();
}

// Repeats drawText's layout without storing quads; a change to pen movement, line breaks or
// skipped characters must be made in both.
ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const {
    if (!loaded) return ofRectangle(x, y, 0.0f, 0.0f);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    float penX = x;
    float baseline = y;
    bool any = false;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    while (p < end) {
        const unsigned int cp = nextCodePoint(&p, end);
        if (cp == '\n') {
            penX = x;
            baseline += lineHeight;
            continue;
        }
        if (cp < kAsciiFirst) continue;
        const Glyph& g = glyphFor(cp);
        if (g.width > 0 && g.height > 0) {
            const float l = penX + static_cast<float>(g.left);
            const float t = baseline - static_cast<float>(g.top);
            const float r = l + static_cast<float>(g.width);
            const float b = t + static_cast<float>(g.height);
            // The first inked glyph sets the box outright; merging it with the initial zeros would
            // stretch the box to the origin.
            if (!any) {
                minX = l, minY = t, maxX = r, maxY = b;
                any = true;
            } else {
                minX = std::min(minX, l), minY = std::min(minY, t);
                maxX = std::max(maxX, r), maxY = std::max(maxY, b);
            }
        }
        penX += static_cast<float>(g.advance);
    }
    if (!any) return ofRectangle(x, y, 0.0f, 0.0f);
    return ofRectangle(minX, minY, maxX - minX, maxY - minY);
}

float ofTrueTypeFont::stringWidth(const std::string& text) const {
    // Width of the ink, not of the advances: trailing spaces add nothing, and a string of spaces
    // alone measures 0.
    return getStringBoundingBox(text, 0.0f, 0.0f).width;
}

float ofTrueTypeFont::stringHeight(const std::string& text) const {
    return getStringBoundingBox(text, 0.0f, 0.0f).height;
}
