// Line width and points in the real GL window: how many pixels across a
// thick line, an outline and a point are, that the style stack brings the
// width back, and the GL colour of the colour overloads.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "graphics/ofColor.h"
#include "graphics/ofCurves.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"

namespace {

class LineWidth : public DrawTest {
protected:
    void TearDown() override {
        ofSetLineWidth(1.0f);
        DrawTest::TearDown();
    }
    // Lit pixels of column x (or row y) between from and to.
    long litInColumn(int x, int from, int to) const {
        long n = 0;
        for (int y = from; y < to; y++) n += lit(x, y) ? 1 : 0;
        return n;
    }
    long litInRow(int y, int from, int to) const {
        long n = 0;
        for (int x = from; x < to; x++) n += lit(x, y) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(LineWidth, RangeLlvmpipeOffersCoversTheWidthsTested) {
    GLfloat aliased[2] = {0, 0};
    GLfloat smooth[2] = {0, 0};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, aliased);
    glGetFloatv(GL_SMOOTH_LINE_WIDTH_RANGE, smooth);
    std::printf("aliased line widths %g..%g, smooth %g..%g\n", aliased[0], aliased[1], smooth[0], smooth[1]);
    EXPECT_LE(aliased[0], 1.0f);
    EXPECT_GE(aliased[1], 16.0f);
}

// A horizontal line w wide lights w rows in every column it crosses, a
// vertical one w columns; the ends are cut square at the end points (no cap).
TEST_F(LineWidth, ThickLinesAreTheirWidthInPixels) {
    const float widths[] = {1, 2, 3, 4, 5, 8, 13};
    for (const float w : widths) {
        ofSetLineWidth(w);
        clearTo(0, 0, 0);
        ofLine(100, 300, 400, 300);  // horizontal, on a pixel edge
        readFrame();
        for (int x = 110; x < 390; x += 37)
            EXPECT_EQ(litInColumn(x, 250, 350), static_cast<long>(w)) << w << " at x " << x;
        const LitBox h = litBox();
        EXPECT_EQ(h.left, 100) << w;
        EXPECT_EQ(h.right, 399) << w;

        clearTo(0, 0, 0);
        ofLine(600.5f, 100, 600.5f, 500);  // vertical, through pixel centres
        readFrame();
        for (int y = 110; y < 490; y += 41)
            EXPECT_EQ(litInRow(y, 550, 650), static_cast<long>(w)) << w << " at y " << y;
        const LitBox v = litBox();
        EXPECT_EQ(v.top, 100) << w;
        EXPECT_EQ(v.bottom, 499) << w;
    }
}

// Unsmoothed, GL widens a line along its minor axis: a slanted x-major line
// is w pixels tall in every column, whatever its slope, and its ends are cut
// straight down. Smoothed, it is a rectangle w wide across the line.
TEST_F(LineWidth, SlantedLinesWidenAlongTheMinorAxisUnlessSmoothed) {
    const float w = 8;
    ofSetLineWidth(w);
    ofLine(100, 100, 400, 250);  // slope 1/2, x-major
    readFrame();
    for (int x = 120; x < 380; x += 29) EXPECT_EQ(litInColumn(x, 0, kH), 8) << "column " << x;
    const LitBox cut = litBox();
    EXPECT_EQ(cut.left, 100);
    EXPECT_EQ(cut.right, 399);

    clearTo(0, 0, 0);
    ofEnableSmoothing();
    ofLine(100, 100, 400, 250);
    ofDisableSmoothing();
    readFrame();
    // Across the line, w pixels: in a column that is w / cos(angle) = 8 * sqrt(1.25),
    // summed as coverage (anti-aliased edges).
    for (int x = 150; x < 350; x += 37) {
        double coverage = 0;
        for (int y = 0; y < kH; y++) coverage += pixel(x, y).r / 255.0;
        EXPECT_NEAR(coverage, 8.0 * 1.1180340, 0.6) << "column " << x;
    }
}

TEST_F(LineWidth, OutlinesAndCurvesUseIt) {
    ofSetLineWidth(6);
    ofNoFill();
    ofRect(200, 200, 300, 200);
    readFrame();
    EXPECT_EQ(litInColumn(350, 150, 250), 6) << "top edge";
    EXPECT_EQ(litInRow(300, 150, 250), 6) << "left edge";

    clearTo(0, 0, 0);
    ofBezier(100, 600, 300, 600, 500, 600, 700, 600);  // a straight Bezier
    readFrame();
    EXPECT_EQ(litInColumn(400, 550, 650), 6);
}

TEST_F(LineWidth, PointsAreSquaresOfTheLineWidth) {
    struct Case {
        float width;
        float x, y;  // a pixel centre for odd sizes, a corner for even ones
    };
    const Case cases[] = {{1, 100.5f, 100.5f}, {2, 200, 100}, {5, 300.5f, 100.5f}, {10, 400, 100}};
    for (const Case& c : cases) {
        ofSetLineWidth(c.width);
        clearTo(0, 0, 0);
        ofDrawPoint(c.x, c.y);
        readFrame();
        const LitBox box = litBox();
        const int w = static_cast<int>(c.width);
        EXPECT_EQ(box.width(), w) << c.width;
        EXPECT_EQ(box.height(), w) << c.width;
        EXPECT_EQ(box.count, static_cast<long>(w) * w) << c.width;
        EXPECT_EQ(box.left, static_cast<int>(std::floor(c.x - c.width / 2.0f + 0.5f))) << c.width;
    }
}

TEST_F(LineWidth, StyleStackSavesItAndBadWidthsAreIgnored) {
    ofSetLineWidth(4);
    ofPushStyle();
    ofSetLineWidth(9);
    GLfloat now = 0;
    glGetFloatv(GL_LINE_WIDTH, &now);
    EXPECT_EQ(now, 9.0f);
    ofPopStyle();
    glGetFloatv(GL_LINE_WIDTH, &now);
    EXPECT_EQ(now, 4.0f);
    EXPECT_EQ(ofGetLineWidth(), 4.0f);
    GLfloat point = 0;
    glGetFloatv(GL_POINT_SIZE, &point);
    EXPECT_EQ(point, 4.0f);

    const float bad[] = {0.0f, -3.0f, __builtin_nanf(""), __builtin_inff(), -__builtin_inff()};
    for (const float w : bad) {
        ofSetLineWidth(w);
        EXPECT_EQ(ofGetLineWidth(), 4.0f) << w;
        glGetFloatv(GL_LINE_WIDTH, &now);
        EXPECT_EQ(now, 4.0f) << w;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << w;
    }
}

namespace {

struct GLColour {
    float r, g, b, a;
};
GLColour currentColour() {
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

// Every overload against the float it must send: the ofColor form divides
// the clamped floats by 255 without rounding them to whole numbers.
TEST_F(LineWidth, ColourOverloadsSendTheirFloats) {
    struct Case {
        const char* what;
        void (*set)();
        GLColour want;
    };
    const Case cases[] = {
        {"gray", [] { ofSetColor(51); }, {51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 1.0f}},
        {"gray, alpha", [] { ofSetColor(200, 100); }, {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 100 / 255.0f}},
        {"gray clamped", [] { ofSetColor(300, -5); }, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"hex", [] { ofSetHexColor(0x3366cc); }, {0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1.0f}},
        {"hex, high bits ignored",
         [] { ofSetHexColor(0x7f102030); },
         {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f}},
        {"ofColor, fractions kept",
         [] { ofSetColor(ofColor(127.5f, 63.25f, 1.5f, 254.5f)); },
         {127.5f / 255.0f, 63.25f / 255.0f, 1.5f / 255.0f, 254.5f / 255.0f}},
        {"ofColor clamped",
         [] { ofSetColor(ofColor(-10.0f, 300.0f, __builtin_nanf(""), 1000.0f)); },
         {0.0f, 1.0f, 0.0f, 1.0f}},
        {"ofColor from HSB", [] { ofSetColor(ofColor::fromHsb(170.0f, 255.0f, 255.0f)); }, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"ofColor gray", [] { ofSetColor(ofColor(100.0f)); }, {100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        c.set();
        const GLColour got = currentColour();
        EXPECT_EQ(got.r, c.want.r) << c.what;
        EXPECT_EQ(got.g, c.want.g) << c.what;
        EXPECT_EQ(got.b, c.want.b) << c.what;
        EXPECT_EQ(got.a, c.want.a) << c.what;
    }
    // The style stack brings a fractional colour back exactly.
    ofSetColor(ofColor(10.25f, 20.5f, 30.75f, 128.0f));
    const GLColour before = currentColour();
    ofPushStyle();
    ofSetColor(0, 0, 0);
    ofPopStyle();
    const GLColour after = currentColour();
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(after.a, before.a);
}

TEST_F(LineWidth, BackgroundOverloadsSetTheClearColour) {
    ofSetBackgroundAuto(false);  // so that the background clears at once
    ofBackground(ofColor(255.0f, 127.5f, 0.0f, 51.0f));
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.0f);
    EXPECT_EQ(clear[1], 127.5f / 255.0f);
    EXPECT_EQ(clear[2], 0.0f);
    EXPECT_EQ(clear[3], 51.0f / 255.0f);
    ofBackground(34);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 34 / 255.0f);
    EXPECT_EQ(clear[1], 34 / 255.0f);
    EXPECT_EQ(clear[2], 34 / 255.0f);
    EXPECT_EQ(clear[3], 1.0f);
    readFrame();
    EXPECT_EQ(pixel(500, 500).g, 34);
    ofSetBackgroundAuto(true);
}
