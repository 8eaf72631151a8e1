// Reading pixels back in the real GL window: whatever pixel-pack state a
// sketch leaves set, and wherever the rectangle lies against the frame.
#define GL_GLEXT_PROTOTYPES 1  // the pack buffer's calls (OpenGL 1.5)
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <climits>
#include <cstddef>
#include <vector>

#include "graphics/ofImage.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"

namespace {

using ReadBack = DrawTest;

// A red block at window pixels x 100..131, y 50..65 on black.
void drawBlock() {
    ofSetColor(255, 0, 0);
    ofRect(100, 50, 32, 16);
}

}  // namespace

// Each setting alone would make glReadPixels write past the caller's rows (or,
// with a pack buffer bound, into the buffer instead of memory): the read
// gives the same bytes as with GL's defaults, writes nothing past them, and
// hands the setting back as it found it.
TEST_F(ReadBack, PackStateLeftBySketchIsSetAsidAndRestored) {
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "left by an earlier test";
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, 1 << 20, nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    struct Case {
        const char* name;
        GLenum pname;  // 0: the pack buffer binding
        GLint value;
    };
    const Case cases[] = {{"row length", GL_PACK_ROW_LENGTH, 2048},    {"skip rows", GL_PACK_SKIP_ROWS, 9},
                          {"skip pixels", GL_PACK_SKIP_PIXELS, 300},   {"alignment", GL_PACK_ALIGNMENT, 8},
                          {"swap bytes", GL_PACK_SWAP_BYTES, GL_TRUE}, {"pack buffer", 0, static_cast<GLint>(buffer)}};
    drawBlock();
    constexpr int kRw = 40;
    constexpr int kRh = 24;
    const std::size_t bytes = static_cast<std::size_t>(kRw) * kRh * 4;
    std::vector<unsigned char> expected(bytes);
    ofReadPixelsTopDown(96, 46, kRw, kRh, expected.data());
    ASSERT_EQ(expected[(static_cast<std::size_t>(4) * kRw + 4) * 4], 255) << "the block's corner is red";

    for (const Case& c : cases) {
        constexpr std::size_t kGuard = 1 << 16;
        std::vector<unsigned char> got(bytes + kGuard, 0xAB);
        if (c.pname == 0) {
            glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        } else {
            glPixelStorei(c.pname, c.value);
        }
        ofReadPixelsTopDown(96, 46, kRw, kRh, got.data());
        GLint after = 0;
        glGetIntegerv(c.pname == 0 ? GL_PIXEL_PACK_BUFFER_BINDING : c.pname, &after);
        EXPECT_EQ(after, c.value) << c.name << ": given back";
        // Back to the defaults for the next case.
        if (c.pname == 0) {
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        } else {
            glPixelStorei(c.pname, c.pname == GL_PACK_ALIGNMENT ? 4 : 0);
        }
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin())) << c.name;
        EXPECT_EQ(std::count(got.begin() + static_cast<std::ptrdiff_t>(bytes), got.end(), 0xAB),
                  static_cast<std::ptrdiff_t>(kGuard))
            << c.name << ": nothing written past the rectangle";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
    glDeleteBuffers(1, &buffer);
}

// Rectangles partly or wholly outside the frame, corners near the int range
// included: what lies outside reads as zeros, what lies inside as drawn.
TEST_F(ReadBack, RectangleIsClippedToTheFrame) {
    ofSetColor(0, 255, 0);
    ofRect(0, 0, kW, kH);  // every pixel lit, so outside is told from inside
    struct Case {
        int x, y, w, h;
        int insideLeft, insideTop, insideRight, insideBottom;  // of the rectangle, exclusive ends
    };
    const Case cases[] = {
        {0, INT_MIN, 1, 1, 0, 0, 0, 0},      {INT_MIN, 0, 1, 1, 0, 0, 0, 0}, {INT_MAX, INT_MAX, 1, 1, 0, 0, 0, 0},
        {INT_MAX - 1, 10, 2, 2, 0, 0, 0, 0}, {10, -3, 4, 6, 0, 3, 4, 6},     {-2, 20, 5, 3, 2, 0, 5, 3},
        {kW - 2, kH - 1, 4, 3, 0, 0, 2, 1},  {5, 5, 3, 3, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        ofImage img;
        // Grabbed once inside the frame first, so stale bytes would show.
        img.grabScreen(0, 0, c.w, c.h);
        img.grabScreen(c.x, c.y, c.w, c.h);
        ASSERT_EQ(img.getWidth(), c.w);
        const unsigned char* p = img.getPixels();
        int wrong = 0;
        for (int y = 0; y < c.h; y++) {
            for (int x = 0; x < c.w; x++) {
                const bool inside = x >= c.insideLeft && x < c.insideRight && y >= c.insideTop && y < c.insideBottom;
                const unsigned char* px = p + (static_cast<std::size_t>(y) * c.w + x) * 4;
                if (px[1] != (inside ? 255 : 0) || px[0] != 0) wrong++;
            }
        }
        EXPECT_EQ(wrong, 0) << "grab at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}
