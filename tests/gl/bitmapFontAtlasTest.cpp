// The bitmap font atlas drawn as textured quads gives the pixels of glBitmap
// text byte for byte: every printable character, new lines, colours,
// fractional and transformed positions, blending on and off. The reference is
// this file's copy of the glBitmap drawing the runtime did before the atlas;
// against it, ofDrawBitmapString (the renderer's batched atlas quads) and
// this file's own atlas quads.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i (OpenGL 1.4)
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofBitmapFontAtlas.h"
#include "graphics/ofFreeglutFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"

namespace {

using FontAtlas = DrawTest;

GLuint atlasTexture() {
    static GLuint texture = 0;
    if (texture != 0) return texture;
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlas.width(), atlas.height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.alpha());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Text as ofDrawBitmapString places it: (x, y) through the current matrices
// to a window point, rounded half away from zero to whole pixels; then the
// atlas's quads in window pixels, in the current colour, texels with no
// glyph discarded.
void drawFromAtlas(const std::string& text, float x, float y) {
    GLdouble model[16];
    GLdouble proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    ASSERT_EQ(gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz), GL_TRUE);
    const int rx = static_cast<int>(std::lround(wx));
    const int ry = static_cast<int>(std::lround(wy));

    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    std::vector<ofBitmapGlyphQuad> quads(text.size());
    const int n = atlas.layout(text.c_str(), rx, ry, quads.data(), static_cast<int>(quads.size()));
    ASSERT_LE(n, static_cast<int>(quads.size()));

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, view[2], 0, view[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlasTexture());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < n; i++) {
        const ofBitmapGlyphQuad& q = quads[static_cast<size_t>(i)];
        glTexCoord2f(q.s0, q.t0);
        glVertex2i(q.x0, q.y0);
        glTexCoord2f(q.s1, q.t0);
        glVertex2i(q.x1, q.y0);
        glTexCoord2f(q.s1, q.t1);
        glVertex2i(q.x1, q.y1);
        glTexCoord2f(q.s0, q.t1);
        glVertex2i(q.x0, q.y1);
    }
    glEnd();
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Text as the runtime drew it before the atlas, the reference: the start
// projected through GL's matrices and rounded, then one glBitmap a glyph from
// freeglut's font data.
void drawWithGlBitmap(const std::string& text, float x, float y) {
    const FreeglutBitmapFont& font = fgFontFixed8x13;
    GLdouble model[16];
    GLdouble proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble wx = 0.0;
    GLdouble wy = 0.0;
    GLdouble wz = 0.0;
    ASSERT_EQ(gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz), GL_TRUE);
    glWindowPos2i(static_cast<GLint>(std::lround(wx)), static_cast<GLint>(std::lround(wy)));
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int lineAdvance = 0;
    for (const char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(-lineAdvance), static_cast<GLfloat>(-font.height), nullptr);
            lineAdvance = 0;
            continue;
        }
        const GLubyte* glyph = font.characters[c];
        glBitmap(glyph[0], font.height, font.xorig, font.yorig, static_cast<GLfloat>(glyph[0]), 0.0f, glyph + 1);
        lineAdvance += glyph[0];
    }
    glPopClientAttrib();
}

std::string printableAscii() {
    std::string s;
    for (int c = 32; c < 127; c++) s += static_cast<char>(c);
    return s;
}

// The first differing pixel, for the failure message.
std::string firstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int w) {
    for (size_t i = 0; i < a.size(); i++) {
        if (a[i] == b[i]) continue;
        const size_t px = i / 4;
        return "first difference at x=" + std::to_string(px % static_cast<size_t>(w)) +
               " y=" + std::to_string(px / static_cast<size_t>(w)) + " channel " + std::to_string(i % 4) + ": " +
               std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    }
    return "none";
}

}  // namespace

TEST_F(FontAtlas, QuadsGiveTheBitmapTextsPixels) {
    struct Case {
        const char* name;
        std::string text;
        float x, y;
        int r, g, b, a;
        bool blend;
        void (*transform)();
    };
    const auto none = [] {};
    const Case cases[] = {
        {"every printable character", printableAscii(), 20, 100, 255, 255, 255, 255, false, none},
        {"control characters and bytes above 127", "tab\there \x01\x1f \xa9\xe9\xfc\xff end", 30, 250, 255, 255, 255,
         255, false, none},
        {"new lines, short and empty", "first\n\nthird line\nx", 40, 200, 0, 255, 0, 255, false, none},
        {"colour", "Colour 0123456789", 300, 300, 200, 120, 7, 255, false, none},
        {"fraction below a half", "abc", 100.49f, 400.49f, 255, 255, 255, 255, false, none},
        {"fraction at a half", "abc", 100.5f, 400.5f, 255, 255, 255, 255, false, none},
        {"fraction above a half", "abc", 100.51f, 400.51f, 255, 255, 255, 255, false, none},
        {"left of the window, at a half", "cut off", -12.5f, 450, 255, 255, 255, 255, false, none},
        {"translated by fractions", "moved", 10.25f, 20.75f, 255, 0, 255, 255, false,
         [] { ofTranslate(300.5f, 500.25f); }},
        {"rotated and scaled", "turned\nlines", 40, 30, 0, 200, 255, 255, false,
         [] {
             ofTranslate(600, 300);
             ofRotate(30);
             ofScale(1.5f, 0.75f);
         }},
        {"blended over the background", printableAscii(), 20, 600, 255, 128, 0, 128, true, none},
        {"blended, new lines", "half\nseen", 700, 650.5f, 10, 250, 90, 77, true, [] { ofTranslate(0.5f, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> frames[3];
        for (int pass = 0; pass < 3; pass++) {
            // A background that is not black, so that blending and discarded texels show.
            clearTo(30, 60, 90);
            if (c.blend) ofEnableAlphaBlending();
            ofSetColor(c.r, c.g, c.b, c.a);
            ofPushMatrix();
            c.transform();
            if (pass == 0) {
                drawWithGlBitmap(c.text, c.x, c.y);
            } else if (pass == 1) {
                ofDrawBitmapString(c.text, c.x, c.y);
            } else {
                drawFromAtlas(c.text, c.x, c.y);
            }
            ofPopMatrix();
            ofDisableAlphaBlending();
            readFrame();
            frames[pass] = frame;
        }
        // The text drew something: comparing two empty frames proves nothing.
        long changed = 0;
        for (size_t i = 0; i < frames[0].size(); i += 4) {
            if (frames[0][i] != 30 || frames[0][i + 1] != 60 || frames[0][i + 2] != 90) changed++;
        }
        EXPECT_GT(changed, 30);
        EXPECT_TRUE(frames[0] == frames[1]) << "ofDrawBitmapString: " << firstDifference(frames[0], frames[1], kW);
        EXPECT_TRUE(frames[0] == frames[2]) << "the atlas's quads: " << firstDifference(frames[0], frames[2], kW);
    }
}

TEST(FontAtlasLayout, ReportsTheQuadsATextNeedsBeyondItsCapacity) {
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    ofBitmapGlyphQuad quads[2];
    // Spaces draw nothing and new lines are no glyphs: "a b\nc" needs three.
    EXPECT_EQ(atlas.layout("a b\nc", 0, 0, quads, 2), 3);
    EXPECT_EQ(quads[1].x0 - quads[0].x0,
              2 * atlas.glyph('a').advance + atlas.glyph('b').inkLeft - atlas.glyph('a').inkLeft);
    EXPECT_EQ(atlas.layout("", 0, 0, quads, 2), 0);
    EXPECT_EQ(atlas.layout(nullptr, 0, 0, quads, 2), 0);
}

// A glyph's quad is its ink's box and no more: each edge row and column of
// the texels it covers holds a set pixel (the whole cell would put most of
// the fill into transparent texels), and the atlas holds nothing set outside.
TEST(FontAtlasLayout, QuadsCoverEachGlyphsInkAlone) {
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    const unsigned char* a = atlas.alpha();
    long quadArea = 0, cellArea = 0;
    for (int c = 0; c < 256; c++) {
        ofBitmapGlyphQuad q;
        if (!atlas.quad(static_cast<unsigned char>(c), 100, 100, q)) continue;
        const int s0 = static_cast<int>(std::lround(q.s0 * atlas.width()));
        const int s1 = static_cast<int>(std::lround(q.s1 * atlas.width()));
        const int top = static_cast<int>(std::lround(q.t1 * atlas.height()));
        const int bottom = static_cast<int>(std::lround(q.t0 * atlas.height()));
        ASSERT_EQ(s1 - s0, q.x1 - q.x0) << c;
        ASSERT_EQ(bottom - top, q.y1 - q.y0) << c;
        auto set = [&](int x, int y) { return a[static_cast<size_t>(y) * atlas.width() + x] != 0; };
        bool leftInk = false, rightInk = false, topInk = false, bottomInk = false;
        for (int y = top; y < bottom; y++) {
            leftInk = leftInk || set(s0, y);
            rightInk = rightInk || set(s1 - 1, y);
        }
        for (int x = s0; x < s1; x++) {
            topInk = topInk || set(x, top);
            bottomInk = bottomInk || set(x, bottom - 1);
        }
        EXPECT_TRUE(leftInk && rightInk && topInk && bottomInk) << "glyph " << c;
        // Nothing set in the glyph's cell outside the quad.
        const ofBitmapGlyph& g = atlas.glyph(static_cast<unsigned char>(c));
        long inside = 0, all = 0;
        for (int y = g.cellY; y < g.cellY + ofBitmapFontAtlas::kCellH; y++) {
            for (int x = g.cellX; x < g.cellX + ofBitmapFontAtlas::kCellW; x++) {
                if (!set(x, y)) continue;
                all++;
                inside += x >= s0 && x < s1 && y >= top && y < bottom ? 1 : 0;
            }
        }
        EXPECT_EQ(inside, all) << "glyph " << c;
        quadArea += static_cast<long>(q.x1 - q.x0) * (q.y1 - q.y0);
        cellArea += static_cast<long>(g.width) * g.height;
    }
    EXPECT_LT(quadArea, cellArea * 3 / 4);
}
