// Alpha blending in the real GL window: the mix with blending on, the plain
// colour with it off, and the style flag that follows.
#include <gtest/gtest.h>

#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"

namespace {
using Blending = DrawTest;
}

// Each case clears, sets blending, draws one rectangle and reads the frame back, so a case does
// not depend on the blending state the one before it left.
TEST_F(Blending, HalfAlphaMixesOnlyWithBlendingOn) {
    struct Case {
        int background;
        bool blend;
        // The alpha of 0 is a filler, since only red, green and blue are compared.
        Rgba expected;  // red at alpha 128 over the background
    };
    const Case cases[] = {
        {0, true, {128, 0, 0, 0}},        // 255 * 128/255
        {255, true, {255, 127, 127, 0}},  // 255 * (1 - 128/255)
        {0, false, {255, 0, 0, 0}},
        {255, false, {255, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        clearTo(c.background, c.background, c.background);
        if (c.blend) {
            ofEnableAlphaBlending();
        } else {
            ofDisableAlphaBlending();
        }
        // The style flag and GL's own switch are separate state, so both must follow the call.
        EXPECT_EQ(currentStyle.bBlending, c.blend);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blend);
        ofSetColor(255, 0, 0, 128);
        ofRect(10, 10, 20, 20);
        readFrame();
        const Rgba p = pixel(20, 20);
        // One step of tolerance allows for rounding when the blend is stored in 8 bits.
        EXPECT_NEAR(p.r, c.expected.r, 1) << c.background << " blend " << c.blend;
        EXPECT_NEAR(p.g, c.expected.g, 1) << c.background << " blend " << c.blend;
        EXPECT_NEAR(p.b, c.expected.b, 1) << c.background << " blend " << c.blend;
        EXPECT_EQ(pixel(40, 40).r, c.background) << "outside untouched";
    }
}

TEST_F(Blending, SmoothedOutlinesLeaveBlendingAsTheSketchSetIt) {
    ofEnableAlphaBlending();
    ofEnableSmoothing();
    ofNoFill();
    ofCircle(100, 100, 20);
    ofRect(200, 200, 10, 10);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0;
    GLint dst = 0;
    // The enable flag alone would not reveal changed blend factors.
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    ofDisableAlphaBlending();
    // Smoothing and outline mode are still on, so this repeats the smoothed path from the opposite
    // state: blending it turns on for itself must not stay on.
    ofCircle(100, 100, 20);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}
