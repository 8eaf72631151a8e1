// Circle drawing: the lazily built unit-circle table and its resolution rules,
// filled fans and outlines, smoothing, in a real GL context.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "graphics/ofGraphics.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"

// The unit-circle table is evaluated with cosf and sinf, which the compiler
// may fuse into sincosf: all three are wrapped to count evaluations.
namespace {
int trigCalls = 0;
}

extern "C" {
float __real_cosf(float);
float __real_sinf(float);
void __real_sincosf(float, float*, float*);
float __wrap_cosf(float a) {
    trigCalls++;
    return __real_cosf(a);
}
float __wrap_sinf(float a) {
    trigCalls++;
    return __real_sinf(a);
}
void __wrap_sincosf(float a, float* s, float* c) {
    trigCalls += 2;
    __real_sincosf(a, s, c);
}
}

namespace {

// The corners of one circle, as GL received them.
glRecorder::DrawCall drawOne(float x, float y, float radius) {
    glRecorder::clearDraws();
    ofCircle(x, y, radius);
    EXPECT_EQ(glRecorder::draws().size(), 1u);
    return glRecorder::draws().empty() ? glRecorder::DrawCall{} : glRecorder::draws()[0];
}

class Circle : public testing::Test {
protected:
    void SetUp() override { ofSetCircleResolution(100); }
    void TearDown() override {
        ofFill();
        ofDisableSmoothing();
        glRecorder::record(false);
    }
};

}  // namespace

// Runs first in this binary: it needs a table that was never built.
TEST(CircleTable, LazyDefaultThenBuildAndIgnoreRules) {
    EXPECT_EQ(currentStyle.circleResolution, 20);
    for (int ignored : {1, 0, -7}) ofSetCircleResolution(ignored);
    EXPECT_EQ(currentStyle.circleResolution, 20);
    EXPECT_EQ(trigCalls, 0);

    // The first circle builds the 22-point default, not the style's 20.
    glRecorder::DrawCall c = drawOne(0, 0, 1);
    EXPECT_EQ(c.count, 22);
    EXPECT_EQ(currentStyle.circleResolution, 22);
    ASSERT_EQ(c.vertices.size(), 44u);
    // The angle walks by repeated float addition of the float step.
    const float step = static_cast<float>(6.283185307179586 / 22.0);
    float angle = 0.0f;
    for (size_t i = 0; i < 22; i++) {
        EXPECT_EQ(c.vertices[2 * i], std::cos(angle)) << i;
        EXPECT_EQ(c.vertices[2 * i + 1], std::sin(angle)) << i;
        angle += step;
    }

    // (The compiler may fold the angle-0 corner, so counts are compared, not
    // predicted.)
    trigCalls = 0;
    ofSetCircleResolution(100);
    const int built = trigCalls;
    EXPECT_GE(built, 2 * 99);
    ofSetCircleResolution(100);  // same resolution: not computed again
    EXPECT_EQ(drawOne(0, 0, 1).count, 100);
    EXPECT_EQ(trigCalls, built);  // nor by drawing

    ofSetCircleResolution(5000);
    EXPECT_EQ(currentStyle.circleResolution, 1024);
    EXPECT_EQ(drawOne(0, 0, 1).count, 1024);
    trigCalls = 0;
    ofSetCircleResolution(1024);
    EXPECT_EQ(trigCalls, 0);
    ofSetCircleResolution(1023);
    EXPECT_EQ(currentStyle.circleResolution, 1023);
    EXPECT_GE(trigCalls, 2 * 1022);
}

TEST_F(Circle, FourPointTableIsTheQuarterTurns) {
    ofSetCircleResolution(4);
    const glRecorder::DrawCall c = drawOne(0, 0, 1);
    const float expected[] = {1, 0, 0, 1, -1, 0, 0, -1};
    ASSERT_EQ(c.vertices.size(), 8u);
    for (int i = 0; i < 8; i++) EXPECT_NEAR(c.vertices[i], expected[i], 1e-6f) << i;
}

TEST_F(Circle, FilledIsAFanOfScaledCornersInTheCurrentColour) {
    ofSetCircleResolution(100);
    ofSetColor(10, 20, 30);
    const ofColor before = currentStyle.color;
    const glRecorder::DrawCall c = drawOne(100.0f, 200.0f, 10.0f);
    EXPECT_EQ(c.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    EXPECT_EQ(c.first, 0);
    EXPECT_EQ(c.count, 100);
    // Anchored at the rim point of angle 0; no centre vertex.
    EXPECT_EQ(c.vertices[0], 110.0f);
    EXPECT_EQ(c.vertices[1], 200.0f);
    EXPECT_NEAR(c.vertices[50], 100.0f, 1e-4f);
    EXPECT_NEAR(c.vertices[51], 210.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.color[2], 30.0f / 255.0f);
    EXPECT_EQ(currentStyle.color.r, before.r);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(Circle, ZeroRadiusIsTheCentreRepeated) {
    const glRecorder::DrawCall c = drawOne(7.5f, -3.0f, 0.0f);
    ASSERT_EQ(c.vertices.size(), 200u);
    for (size_t i = 0; i < c.vertices.size(); i += 2) {
        EXPECT_EQ(c.vertices[i], 7.5f);
        EXPECT_EQ(c.vertices[i + 1], -3.0f);
    }
}

TEST_F(Circle, NegativeRadiusTurnsTheCornersByHalfATurn) {
    const std::vector<float> pos = drawOne(50.0f, 60.0f, 10.0f).vertices;
    const std::vector<float> neg = drawOne(50.0f, 60.0f, -10.0f).vertices;
    ASSERT_EQ(pos.size(), 200u);
    ASSERT_EQ(neg.size(), 200u);
    for (size_t i = 0; i < 100; i++) {
        const size_t j = (i + 50) % 100;
        EXPECT_NEAR(neg[2 * i], pos[2 * j], 1e-4f) << i;
        EXPECT_NEAR(neg[2 * i + 1], pos[2 * j + 1], 1e-4f) << i;
    }
}

TEST_F(Circle, OutlineAndSmoothing) {
    callLog::clear();
    glRecorder::record(true);

    ofNoFill();  // outline, smoothing off: a plain loop
    glRecorder::DrawCall c = drawOne(0, 0, 5);
    EXPECT_EQ(c.mode, static_cast<GLenum>(GL_LINE_LOOP));
    EXPECT_FALSE(c.lineSmooth);

    ofEnableSmoothing();  // smoothing applies to outlines only
    EXPECT_TRUE(currentStyle.bSmoothing);
    ofFill();
    c = drawOne(0, 0, 5);
    EXPECT_EQ(c.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    EXPECT_FALSE(c.blend);
    EXPECT_EQ(callLog::joined(), "draw draw");

    callLog::clear();
    ofNoFill();
    c = drawOne(0, 0, 5);
    EXPECT_EQ(callLog::joined(), "pushAttrib draw popAttrib");
    EXPECT_EQ(c.mode, static_cast<GLenum>(GL_LINE_LOOP));
    EXPECT_TRUE(c.lineSmooth);
    EXPECT_TRUE(c.blend);
    // The pop restores blending and smoothing; the hint is in neither group.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    GLint hint;
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    EXPECT_EQ(hint, GL_NICEST);

    callLog::clear();
    ofDisableSmoothing();
    EXPECT_FALSE(currentStyle.bSmoothing);
    drawOne(0, 0, 5);
    EXPECT_EQ(callLog::joined(), "draw");
}
