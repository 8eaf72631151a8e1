// Offscreen buffers in the real GL window: drawn into with their own
// top-left projection, drawn back the right way up, nested, read back, and
// refused at sizes they cannot have.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ofRendererKind.h"
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFbo.h"
#include "graphics/ofImage.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"

namespace {

// What the log printed (to stdout) since CaptureStdout.
std::string loggedLines() {
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

using Buffers = DrawTest;

Rgba at(const ofImage& image, int x, int y) {
    const unsigned char* p = image.getPixels() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(Buffers, DrawnIntoAndBackTheRightWayUp) {
    // Settings that change the buffer's make-up, not what it shows.
    struct Case {
        const char* what;
        int samples;
        bool depth;
        bool floatColor;
    };
    const Case cases[] = {{"8-bit", 0, false, false},
                          {"depth", 0, true, false},
                          {"float", 0, false, true},
                          {"multisampled", 4, true, false}};
    for (const Case& c : cases) {
        ofFboSettings settings;
        settings.width = 64;
        settings.height = 32;
        settings.numSamples = c.samples;
        settings.useDepth = c.depth;
        settings.floatColor = c.floatColor;
        ofFbo buffer;
        ASSERT_TRUE(buffer.allocate(settings)) << c.what;
        EXPECT_EQ(buffer.getWidth(), 64);
        EXPECT_EQ(buffer.getHeight(), 32);

        // Red in the buffer's top-left 16 x 8, green in its bottom row.
        buffer.begin();
        ofSetColor(255, 0, 0);
        ofRect(0, 0, 16, 8);
        ofSetColor(0, 255, 0);
        ofRect(0, 31, 64, 1);
        buffer.end();

        ofImage image;
        buffer.readToPixels(image);
        ASSERT_EQ(image.getWidth(), 64) << c.what;
        ASSERT_EQ(image.getHeight(), 32);
        EXPECT_EQ(at(image, 0, 0).r, 255) << c.what;
        EXPECT_EQ(at(image, 15, 7).r, 255) << c.what;
        EXPECT_EQ(at(image, 16, 8).r, 0) << c.what;
        EXPECT_EQ(at(image, 40, 31).g, 255) << c.what;
        EXPECT_EQ(at(image, 40, 30).a, 0) << c.what << ": a new buffer is transparent";

        // The frame's projection is back: a window rect lands where it should.
        clearTo(0, 0, 0);
        ofSetColor(255, 255, 255);
        buffer.draw(200, 100);
        ofSetColor(0, 0, 255);
        ofRect(500, 500, 10, 10);
        readFrame();
        EXPECT_EQ(pixel(200, 100).r, 255) << c.what;
        EXPECT_EQ(pixel(215, 107).r, 255) << c.what;
        EXPECT_EQ(pixel(216, 108).r, 0) << c.what;
        EXPECT_EQ(pixel(230, 131).g, 255) << c.what;
        EXPECT_EQ(pixel(230, 130).g, 0) << c.what;
        EXPECT_EQ(pixel(505, 505).b, 255) << c.what;
        const LitBox box = litBox(0, 0, 400, 400);
        EXPECT_EQ(box.left, 200) << c.what;
        EXPECT_EQ(box.top, 100) << c.what;
        EXPECT_EQ(box.bottom, 131) << c.what;
        EXPECT_EQ(box.right, 263) << c.what;

        // Drawn stretched, still upright: top half red at the left.
        clearTo(0, 0, 0);
        ofSetColor(255, 255, 255);
        buffer.draw(0, 0, 128, 64);
        readFrame();
        EXPECT_EQ(pixel(10, 5).r, 255) << c.what;
        EXPECT_EQ(pixel(100, 63).g, 255) << c.what;
    }
}

TEST_F(Buffers, StartTransparentBlackWhateverTheClearColour) {
    // Read and drawn before anything is drawn into it: a multisampled
    // buffer's texture too, not the colour the frame was last cleared to.
    for (const int samples : {0, 4}) {
        clearTo(255, 0, 0);
        ofFboSettings settings;
        settings.width = 32;
        settings.height = 16;
        settings.numSamples = samples;
        ofFbo buffer;
        ASSERT_TRUE(buffer.allocate(settings));
        ofImage image;
        buffer.readToPixels(image);
        ASSERT_EQ(image.getWidth(), 32);
        long coloured = 0;
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 32; x++) {
                const Rgba p = at(image, x, y);
                coloured += p.r != 0 || p.g != 0 || p.b != 0 || p.a != 0;
            }
        }
        EXPECT_EQ(coloured, 0) << samples << " samples";

        clearTo(0, 0, 0);
        ofEnableAlphaBlending();
        buffer.draw(100, 100);
        ofDisableAlphaBlending();
        readFrame();
        EXPECT_EQ(litBox(90, 90, 150, 130).count, 0) << samples << " samples";
    }
}

TEST_F(Buffers, MultisamplingSoftensEdges) {
    // A circle's edge: only a multisampled buffer has pixels between the
    // colour and the background.
    for (const int samples : {0, 4}) {
        ofFboSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.numSamples = samples;
        ofFbo buffer;
        ASSERT_TRUE(buffer.allocate(settings));
        buffer.begin();
        ofSetColor(255, 255, 255);
        ofCircle(32, 32, 20);
        buffer.end();
        ofImage image;
        buffer.readToPixels(image);
        long between = 0;
        for (int y = 0; y < 64; y++) {
            for (int x = 0; x < 64; x++) between += at(image, x, y).r > 0 && at(image, x, y).r < 255;
        }
        if (samples == 0) {
            EXPECT_EQ(between, 0);
        } else {
            EXPECT_GT(between, 40);
        }
        EXPECT_EQ(at(image, 32, 32).r, 255) << samples;
    }
}

TEST_F(Buffers, NestInsideEachOther) {
    ofFbo outer;
    ofFbo inner;
    ASSERT_TRUE(outer.allocate(100, 80));
    ASSERT_TRUE(inner.allocate(20, 10));
    const ofMatrix4x4 before[2] = {ofGetCurrentRenderer().getCurrentMatrix(OF_MATRIX_MODELVIEW),
                                   ofGetCurrentRenderer().getCurrentMatrix(OF_MATRIX_PROJECTION)};
    outer.begin();
    ofSetColor(0, 0, 255);
    ofRect(0, 0, 100, 80);
    inner.begin();
    ofSetColor(255, 0, 0);
    ofRect(0, 0, 10, 10);  // the inner buffer's left half
    inner.end();
    // Back in the outer buffer, with its projection.
    ofSetColor(255, 255, 255);
    inner.draw(50, 40);
    ofSetColor(0, 255, 0);
    ofRect(0, 79, 1, 1);
    outer.end();

    ofImage image;
    outer.readToPixels(image);
    EXPECT_EQ(at(image, 50, 40).r, 255);
    EXPECT_EQ(at(image, 59, 49).r, 255);
    EXPECT_EQ(at(image, 60, 45).r, 0);  // the inner buffer's right half: transparent, drawn opaque
    EXPECT_EQ(at(image, 49, 40).b, 255);
    EXPECT_EQ(at(image, 0, 79).g, 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The CPU matrices are the frame's again, bit for bit, and so are GL's
    // where GL keeps matrices of its own (bit patterns, so that a zero's
    // sign counts too).
    for (const ofMatrixMode mode : {OF_MATRIX_MODELVIEW, OF_MATRIX_PROJECTION}) {
        std::uint32_t wantBits[16];
        std::uint32_t cpuBits[16];
        std::memcpy(wantBits, before[mode == OF_MATRIX_MODELVIEW ? 0 : 1].m, sizeof(wantBits));
        std::memcpy(cpuBits, ofGetCurrentRenderer().getCurrentMatrix(mode).m, sizeof(cpuBits));
        for (int i = 0; i < 16; i++) EXPECT_EQ(wantBits[i], cpuBits[i]) << mode << " element " << i;
        if (ofGetRendererKind() != OF_RENDERER_GL) continue;
        float gl[16];
        glGetFloatv(mode == OF_MATRIX_MODELVIEW ? GL_MODELVIEW_MATRIX : GL_PROJECTION_MATRIX, gl);
        std::uint32_t glBits[16];
        std::memcpy(glBits, gl, sizeof(gl));
        for (int i = 0; i < 16; i++) EXPECT_EQ(glBits[i], cpuBits[i]) << mode << " element " << i;
    }

    // And the window's projection and viewport after both.
    clearTo(0, 0, 0);
    ofSetColor(255, 255, 255);
    ofRect(1000, 700, 4, 4);
    readFrame();
    EXPECT_EQ(pixel(1002, 702).r, 255);
    EXPECT_EQ(litBox().count, 16);
}

TEST_F(Buffers, ImpossibleSizesAreRefusedWithOneLine) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    struct Case {
        int w, h;
    };
    const Case cases[] = {{0, 0}, {0, 10}, {10, -1}, {largest + 1, 10}, {10, 1 << 30}};
    for (const Case& c : cases) {
        ofFbo buffer;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(buffer.allocate(c.w, c.h));
        const std::string err = loggedLines();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("ofFbo: " + std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos) << err;
        EXPECT_FALSE(buffer.isAllocated());
        // Nothing drawn, nothing broken.
        clearTo(0, 0, 0);
        buffer.begin();
        ofRect(0, 0, 50, 50);
        buffer.end();
        buffer.draw(100, 100);
        ofImage image;
        buffer.readToPixels(image);
        EXPECT_EQ(image.getWidth(), 0);
        readFrame();
        EXPECT_EQ(litBox(100, 100, 200, 200).count, 0) << c.w << "x" << c.h;
        EXPECT_EQ(litBox(0, 0, 50, 50).count, 50 * 50) << "the rect went to the frame";
    }
}
