// Blend modes in the real GL window: each mode against its formula at a
// pixel, over light and dark backgrounds, and the way back to no blending.
#include <gtest/gtest.h>

// Draws with a blend mode set, reads the frame back and compares its bytes with an expected
// result. Shapes are checked against a CPU model of the blend equations, and outline text against
// its own rendering under alpha blending. Pixels are valid only after readFrame, so each pass
// clears, sets the mode, draws and reads in that order. The GL state and the style's blending flag
// are checked alongside the pixels.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/ofBlendMode.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTrueTypeFont.h"
#include "tests/gl/drawFixture.h"

namespace {

using BlendModes = DrawTest;

// The formulas of ofBlendMode.h, on 0..1 values.
float blended(ofBlendMode mode, float s, float a, float d) {
    float v = s;
    switch (mode) {
        case OF_BLENDMODE_DISABLED: v = s; break;
        case OF_BLENDMODE_ALPHA: v = s * a + d * (1 - a); break;
        case OF_BLENDMODE_ADD: v = s * a + d; break;
        // Alpha only weights the background here, it does not scale s: 200 over 60 at alpha 128
        // gives about 47 + 30 = 77.
        case OF_BLENDMODE_MULTIPLY: v = s * d + d * (1 - a); break;
        case OF_BLENDMODE_SCREEN: v = s * (1 - d) + d; break;
        case OF_BLENDMODE_SUBTRACT: v = d - s * a; break;
    }
    // Clamps as an 8-bit target does: at full alpha, 200 added to 60 stops at 255, and 200
    // subtracted from 60 stops at 0.
    return std::min(1.0f, std::max(0.0f, v));
}

}  // namespace

TEST_F(BlendModes, EachModeFollowsItsFormula) {
    const ofBlendMode modes[] = {OF_BLENDMODE_DISABLED, OF_BLENDMODE_ALPHA,  OF_BLENDMODE_ADD,
                                 OF_BLENDMODE_MULTIPLY, OF_BLENDMODE_SCREEN, OF_BLENDMODE_SUBTRACT};
    struct Colours {
        int s[3];
        int alpha;
        int d[3];
    };
    // At alpha 255 the alpha mode equals no blending, so the translucent rows are what tell those
    // two apart.
    const Colours colours[] = {
        {{200, 100, 40}, 255, {60, 120, 240}},
        {{200, 100, 40}, 128, {60, 120, 240}},
        {{255, 255, 255}, 64, {255, 0, 128}},
    };
    for (const ofBlendMode mode : modes) {
        for (const Colours& c : colours) {
            ofDisableBlendMode();
            clearTo(c.d[0], c.d[1], c.d[2]);
            ofEnableBlendMode(mode);
            EXPECT_EQ(currentStyle.bBlending, mode != OF_BLENDMODE_DISABLED);
            ofSetColor(c.s[0], c.s[1], c.s[2], c.alpha);
            ofRect(10, 10, 20, 20);
            readFrame();
            const Rgba p = pixel(20, 20);
            const int got[3] = {p.r, p.g, p.b};
            for (int k = 0; k < 3; k++) {
                const float want = blended(mode, c.s[k] / 255.0f, c.alpha / 255.0f, c.d[k] / 255.0f) * 255.0f;
                // Allows one 8-bit step for rounding, with a little slack for float error.
                EXPECT_NEAR(got[k], want, 1.01f) << "mode " << mode << " channel " << k << " alpha " << c.alpha;
            }
        }
    }
    // Subtraction's equation does not outlive it: alpha blending after it adds.
    ofEnableBlendMode(OF_BLENDMODE_SUBTRACT);
    ofEnableAlphaBlending();
    GLint equation = 0;
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
    EXPECT_EQ(equation, GL_FUNC_ADD);
    ofDisableBlendMode();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(currentStyle.bBlending);
}

TEST_F(BlendModes, OutlineTextBlendsByAlphaInEveryMode) {
    // Glyphs are coverage over what is there: the same pixels in the modes
    // that add, multiply or screen as under alpha blending.
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 40));
    auto drawnIn = [&](ofBlendMode mode) {
        ofDisableBlendMode();
        clearTo(90, 60, 30);
        ofEnableBlendMode(mode);
        // Translucent, so a wrong mode shows: a fully covered red is about 215 under alpha
        // blending, but adding would saturate at 255.
        ofSetColor(250, 200, 100, 200);
        font.drawString("Blend", 100, 200);
        ofDisableBlendMode();
        readFrame();
        // Returned by value, so the next readFrame cannot change a result already held.
        return frame;
    };
    const std::vector<unsigned char> alpha = drawnIn(OF_BLENDMODE_ALPHA);
    long text = 0;
    // Counts pixels that differ from the background in red, green or blue; without this check,
    // blank frames would compare equal below.
    for (size_t i = 0; i < alpha.size(); i += 4) text += alpha[i] != 90 || alpha[i + 1] != 60 || alpha[i + 2] != 30;
    ASSERT_GT(text, 500) << "the text was drawn";
    for (const ofBlendMode mode : {OF_BLENDMODE_ADD, OF_BLENDMODE_MULTIPLY, OF_BLENDMODE_SCREEN}) {
        const std::vector<unsigned char> got = drawnIn(mode);
        long differ = 0;
        // Compares every byte with no tolerance, since the same blending must run in each mode.
        for (size_t i = 0; i < got.size(); i++) differ += got[i] != alpha[i];
        EXPECT_EQ(differ, 0) << "mode " << mode;
    }
}
