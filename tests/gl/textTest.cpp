// Bitmap text in the real GL window: where it lands, its colour, its lines,
// and that it matches freeglut's own drawing of the same font.
#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"

namespace {

using Text = DrawTest;

// The 8x13 font's cell: 8 pixels per character; 11 rows above the baseline
// and 3 below, 14 rows from one line to the next.
constexpr int kAdvance = 8;
constexpr int kAscent = 11;
constexpr int kDescent = 3;
constexpr int kLine = 14;

}  // namespace

TEST_F(Text, DrawsInsideItsBoxInItsColour) {
    struct Case {
        const char* text;
        float x, y;
        void (*transform)();
        int boxLeft, boxBaseline, columns, lines;
    };
    const Case cases[] = {
        {"Hello, rings!", 100, 200, [] {}, 100, 200, 13, 1},
        {"gyp|", 300, 50, [] {}, 300, 50, 4, 1},  // descenders
        {"two\nlines", 500, 400, [] {}, 500, 400, 5, 2},
        {"moved", 0, 0, [] { ofTranslate(50, 60); }, 50, 60, 5, 1},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofSetColor(0, 255, 0);
        ofPushMatrix();
        c.transform();
        ofDrawBitmapString(c.text, c.x, c.y);
        ofPopMatrix();
        readFrame();
        const LitBox box = litBox();
        ASSERT_GT(box.count, 20) << c.text;
        EXPECT_GE(box.left, c.boxLeft) << c.text;
        EXPECT_LT(box.right, c.boxLeft + c.columns * kAdvance) << c.text;
        EXPECT_GE(box.top, c.boxBaseline - kAscent) << c.text;
        EXPECT_LT(box.bottom, c.boxBaseline + (c.lines - 1) * kLine + kDescent) << c.text;
        // Close to the box, not merely inside it.
        EXPECT_LE(box.left, c.boxLeft + 2) << c.text;
        EXPECT_GE(box.right, c.boxLeft + (c.columns - 1) * kAdvance) << "reaches the last cell, " << c.text;
        for (int y = box.top; y <= box.bottom; y++) {
            for (int x = box.left; x <= box.right; x++) {
                if (!lit(x, y)) continue;
                const Rgba p = pixel(x, y);
                ASSERT_EQ(p.r, 0) << c.text;
                ASSERT_EQ(p.g, 255) << c.text;
                ASSERT_EQ(p.b, 0) << c.text;
            }
        }
    }
}

TEST_F(Text, SecondLineStartsAtTheLeftOneLineLower) {
    ofDrawBitmapString("A", 100, 100);
    readFrame();
    const std::vector<unsigned char> single = frame;
    clearTo(0, 0, 0);
    ofDrawBitmapString("xxxx\nA", 100, 100 - kLine);
    readFrame();
    // The second line's A is the lone A: compare its cell.
    for (int y = 100 - kAscent; y < 100 + kDescent; y++) {
        for (int x = 100; x < 100 + kAdvance; x++) {
            ASSERT_EQ(frame[(static_cast<size_t>(y) * kW + x) * 4 + 1],
                      single[(static_cast<size_t>(y) * kW + x) * 4 + 1])
                << x << "," << y;
        }
    }
}

TEST_F(Text, SamePixelsAsFreeglutDrawingTheFont) {
    const char* text = "The quick brown fox, 0123456789 {}[]@#";
    ofSetColor(255, 255, 0);
    ofDrawBitmapString(text, 37, 300);
    readFrame();
    const std::vector<unsigned char> ours = frame;
    ASSERT_GT(litBox().count, 100);

    clearTo(0, 0, 0);
    glWindowPos2i(37, kH - 300);
    glutBitmapString(GLUT_BITMAP_8_BY_13, reinterpret_cast<const unsigned char*>(text));
    readFrame();
    EXPECT_TRUE(frame == ours);
}

TEST_F(Text, StartingLeftOfTheWindowStillShowsTheRest) {
    ofDrawBitmapString("abcdef", -20, 100);
    readFrame();
    const LitBox box = litBox();
    EXPECT_GT(box.count, 20);
    EXPECT_EQ(box.left, 0);
    EXPECT_LT(box.right, -20 + 6 * kAdvance);
}
