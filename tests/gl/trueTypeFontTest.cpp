// Outline-font text in the real GL window: its pixels against FreeType's own
// bitmaps of the same glyphs laid over each other, antialiased and not, in
// colour, through a transform, with UTF-8 text, a second line and missing
// glyphs; its measures against its pixels; and the GL state it leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "graphics/ofTrueTypeFont.h"
#include "tests/gl/drawFixture.h"
#include "vector/ofRecordingRenderer.h"

namespace {

constexpr int kFrameW = 1024;  // the fixture's frame
constexpr int kFrameH = 768;

// What FreeType itself draws for code points at a pen position: each glyph's
// coverage laid over the ones before it as source-over blending does, in
// 0..1, kW x kH, top row first; '\n' starts a line lineHeight lower.
class FreeTypePicture {
public:
    FreeTypePicture(int size, bool antialiased) : antialiased(antialiased) {
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        EXPECT_EQ(FT_New_Face(library, RINGS_TEST_FONT, 0, &face), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)), 0);
    }
    ~FreeTypePicture() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    int lineHeight() const { return static_cast<int>((face->size->metrics.height + 32) >> 6); }
    FT_UInt index(char32_t cp) const { return FT_Get_Char_Index(face, cp); }

    std::vector<double> draw(const std::u32string& text, int x, int y) {
        std::vector<double> out(static_cast<size_t>(kFrameW) * kFrameH, 0.0);
        int pen = x;
        int baseline = y;
        for (const char32_t cp : text) {
            if (cp == U'\n') {
                pen = x;
                baseline += lineHeight();
                continue;
            }
            const FT_Int32 flags = FT_LOAD_RENDER | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
            EXPECT_EQ(FT_Load_Glyph(face, index(cp), flags), 0);
            const FT_Bitmap& bm = face->glyph->bitmap;
            for (int row = 0; row < static_cast<int>(bm.rows); row++) {
                for (int col = 0; col < static_cast<int>(bm.width); col++) {
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    double a;
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                        a = (src[col >> 3] & (0x80 >> (col & 7))) != 0 ? 1.0 : 0.0;
                    } else {
                        a = src[col] / 255.0;
                    }
                    const int px = pen + face->glyph->bitmap_left + col;
                    const int py = baseline - face->glyph->bitmap_top + row;
                    if (px < 0 || py < 0 || px >= kFrameW || py >= kFrameH) continue;
                    double& d = out[static_cast<size_t>(py) * kFrameW + px];
                    d = a + d * (1.0 - a);
                }
            }
            pen += static_cast<int>((face->glyph->advance.x + 32) >> 6);
        }
        return out;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool antialiased;
};

class TrueTypeFont : public DrawTest {
protected:
    // Every pixel's channel within one level of want * level.
    void expectPicture(const std::vector<double>& want, int channel, int level, const std::string& what) {
        int worst = 0;
        long inked = 0;
        for (int y = 0; y < kH; y++) {
            for (int x = 0; x < kW; x++) {
                const unsigned char* p = &frame[(static_cast<size_t>(y) * kW + x) * 4];
                const int expected = static_cast<int>(std::lround(want[static_cast<size_t>(y) * kW + x] * level));
                const int diff = std::abs(p[channel] - expected);
                if (expected > 0) inked++;
                if (diff > worst) {
                    worst = diff;
                    if (diff > 1)
                        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << int(p[channel])
                                      << ", FreeType's " << expected;
                }
                if (diff > 1) return;
            }
        }
        EXPECT_GT(inked, 50) << what << ": the picture has ink";
        EXPECT_LE(worst, 1) << what;
    }
};

}  // namespace

TEST_F(TrueTypeFont, PixelsAreFreeTypesBitmaps) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u32string codePoints;
        int size;
        bool antialiased;
        int x, y;
    };
    const Case cases[] = {
        {"antialiased", "Hamburgefonstiv 0123", U"Hamburgefonstiv 0123", 32, true, 40, 100},
        {"small", "The quick brown fox jumps", U"The quick brown fox jumps", 12, true, 10, 300},
        {"not antialiased", "Sphinx of black quartz", U"Sphinx of black quartz", 24, false, 100, 400},
        {"UTF-8, Latin-1 and beyond", "Größe ÆØÅ – €5 “ok” ŁŻ", U"Größe ÆØÅ – €5 “ok” ŁŻ", 28, true, 30, 500},
        {"two lines", "first\nsecond", U"first\nsecond", 20, true, 600, 100},
        {"overlapping glyphs", "AVAWfij", U"AVAWfij", 64, true, 300, 700},
    };
    for (const Case& c : cases) {
        ofTrueTypeFont font;
        ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, c.size, c.antialiased)) << c.what;
        clearTo(0, 0, 0);
        font.drawString(c.utf8, static_cast<float>(c.x), static_cast<float>(c.y));
        readFrame();
        FreeTypePicture ft(c.size, c.antialiased);
        expectPicture(ft.draw(c.codePoints, c.x, c.y), 0, 255, c.what);
        EXPECT_EQ(font.getLineHeight(), static_cast<float>(ft.lineHeight())) << c.what;
    }
}

TEST_F(TrueTypeFont, InTheCurrentColourThroughTransforms) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 30));
    ofSetColor(0, 200, 0);
    ofPushMatrix();
    ofTranslate(50, 60);
    font.drawString("moved text", 100, 200);
    ofPopMatrix();
    readFrame();
    FreeTypePicture ft(30, true);
    expectPicture(ft.draw(U"moved text", 150, 260), 1, 200, "green, translated");
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) ASSERT_EQ(pixel(x, y).r + pixel(x, y).b, 0) << x << "," << y;
}

TEST_F(TrueTypeFont, MissingAndMalformedCharactersShowTheMissingGlyph) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 40));
    FreeTypePicture ft(40, true);
    // U+4E2D is not in the loaded set, U+0378 is not in the font, 0xff is no UTF-8.
    struct Case {
        const char* what;
        std::string utf8;
    };
    const Case cases[] = {{"not loaded",
                           "a\xe4\xb8\xad"
                           "b"},
                          {"not in the font",
                           "a\xcd\xb8"
                           "b"},
                          {"malformed",
                           "a\xff"
                           "b"},
                          {"cut short",
                           "a\xe2\x82"
                           "b"}};
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        font.drawString(c.utf8, 100, 300);
        readFrame();
        // Glyph index 0 is the font's missing glyph; U+0378 has none, so FreeType gives it.
        std::u32string want = U"a";
        want += static_cast<char32_t>(0x378);
        ASSERT_EQ(ft.index(0x378), 0u);
        if (std::string(c.what) == "cut short") want += static_cast<char32_t>(0x378);  // each stray byte is one
        want += U"b";
        expectPicture(ft.draw(want, 100, 300), 0, 255, c.what);
    }
}

TEST_F(TrueTypeFont, MeasuresAreThoseOfItsPixels) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 36));
    const char* texts[] = {"Width", "gyp|", "two\nlines", "."};
    for (const char* text : texts) {
        clearTo(0, 0, 0);
        font.drawString(text, 200, 300);
        readFrame();
        const LitBox lit = litBox();
        const ofRectangle box = font.getStringBoundingBox(text, 200, 300);
        // The box is the glyphs' bitmaps; their outermost rows and columns
        // may hold no ink at all, never more than one.
        EXPECT_LE(box.x, lit.left) << text;
        EXPECT_GE(box.x, lit.left - 1) << text;
        EXPECT_LE(box.y, lit.top) << text;
        EXPECT_GE(box.y, lit.top - 1) << text;
        EXPECT_GE(box.x + box.width, lit.right + 1) << text;
        EXPECT_LE(box.x + box.width, lit.right + 2) << text;
        EXPECT_GE(box.y + box.height, lit.bottom + 1) << text;
        EXPECT_LE(box.y + box.height, lit.bottom + 2) << text;
        EXPECT_EQ(font.stringWidth(text), box.width) << text;
        EXPECT_EQ(font.stringHeight(text), box.height) << text;
    }
    const ofRectangle none = font.getStringBoundingBox("   ", 5, 6);
    EXPECT_EQ(none.x, 5.0f);
    EXPECT_EQ(none.y, 6.0f);
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(none.height, 0.0f);
}

TEST_F(TrueTypeFont, LeavesBlendingAndTexturingAsTheyWere) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 20));
    font.drawString("state", 10, 50);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // And a shape drawn after it is the plain colour.
    ofRect(100, 100, 10, 10);
    readFrame();
    EXPECT_EQ(pixel(105, 105).r, 255);
}

TEST_F(TrueTypeFont, ABadFileOrSizeIsRefusedAndKeepsTheFont) {
    ofTrueTypeFont font;
    EXPECT_FALSE(font.loadFont("/nonexistent/font.ttf", 20));
    EXPECT_FALSE(font.isLoaded());
    font.drawString("nothing", 10, 10);  // draws nothing, does not fault
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 20));
    EXPECT_FALSE(font.loadFont(RINGS_TEST_FONT, 0));
    EXPECT_FALSE(font.loadFont(__FILE__, 20));  // not a font
    EXPECT_TRUE(font.isLoaded());
    EXPECT_EQ(font.getSize(), 20);
}

// A font first drawn by another renderer (which keeps no GL texture) still
// shows its glyphs when the GL renderer draws it next.
TEST_F(TrueTypeFont, DrawnByAnotherRendererFirstStillShowsInGL) {
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 32));
    ofRecordingRenderer rec;
    rec.viewport(kW, kH);
    rec.setupScreen(kW, kH);
    ofSetCurrentRenderer(&rec);
    font.drawString("elsewhere", 40, 100);
    ofSetCurrentRenderer(nullptr);
    ASSERT_EQ(rec.items.size(), 1u);
    EXPECT_EQ(rec.items[0].kind, OF_RECORDED_GLYPHS);
    EXPECT_EQ(rec.items[0].xy.size(), 9u * 8u) << "four corners for each of nine glyphs";

    font.drawString("elsewhere", 40, 100);
    readFrame();
    FreeTypePicture ft(32, true);
    expectPicture(ft.draw(U"elsewhere", 40, 100), 0, 255, "after the recording renderer");
}
