// Outline fonts on a GL whose textures are smaller than a glyph page: the
// binary wraps glGetIntegerv so that GL_MAX_TEXTURE_SIZE reads 2048, and
// forwards every other query. A page wider than that draws nothing (not
// untextured boxes) and says so once; a small font's page still draws.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "graphics/ofTrueTypeFont.h"
#include "tests/gl/drawFixture.h"

extern "C" {
void __real_glGetIntegerv(GLenum name, GLint* values);
void __wrap_glGetIntegerv(GLenum name, GLint* values) {
    __real_glGetIntegerv(name, values);
    if (name == GL_MAX_TEXTURE_SIZE && values[0] > 2048) values[0] = 2048;
}
}

namespace {

class SmallTextures : public DrawTest {};

}  // namespace

TEST_F(SmallTextures, APageLargerThanTheGLsTexturesDrawsNothingAndSaysSoOnce) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_EQ(largest, 2048);

    ofTrueTypeFont big;
    ASSERT_TRUE(big.loadFont(RINGS_TEST_FONT, 300));
    ASSERT_GT(big.getAtlasWidth(), 2048) << "the case needs a page wider than the textures";
    testing::internal::CaptureStdout();
    big.drawString("Ag", 40, 400);
    ofFlush();
    const std::string first = testing::internal::GetCapturedStdout();
    readFrame();
    EXPECT_EQ(litBox().count, 0) << "no boxes where the glyphs would be";
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_NE(first.find("larger than the largest texture (2048 a side)"), std::string::npos) << first;

    testing::internal::CaptureStdout();
    big.drawString("Ag", 40, 400);
    ofFlush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "said once";

    ofTrueTypeFont small;
    ASSERT_TRUE(small.loadFont(RINGS_TEST_FONT, 24));
    ASSERT_LE(small.getAtlasWidth(), 2048);
    small.drawString("Ag", 40, 600);
    ofFlush();
    readFrame();
    EXPECT_GT(litBox().count, 50) << "a page within the limit draws";
}
