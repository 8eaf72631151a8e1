// Free polygons in the real GL window: concave and self-crossing fills under
// both winding rules, open and closed outlines.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>

#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "tests/gl/drawFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Polygon = DrawTest;

struct Pt {
    float x, y;
};

void shape(std::initializer_list<Pt> pts, bool close) {
    ofBeginShape();
    for (const Pt& p : pts) ofVertex(p.x, p.y);
    ofEndShape(close);
}

// A square with a triangular notch cut into its right side. Listed from a
// corner beside the notch, so that a plain triangle fan from the first vertex
// would fill the notch.
void notchedSquare() {
    shape({{300, 100}, {200, 200}, {300, 300}, {100, 300}, {100, 100}}, false);
}

// A five-pointed star drawn in one stroke: its outline crosses itself, and
// the pentagon in the middle is wound twice.
void star(float cx, float cy, float r) {
    ofBeginShape();
    for (int i = 0; i < 5; i++) {
        const double a = -kPi / 2 + i * 4.0 * kPi / 5.0;
        ofVertex(cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a)));
    }
    ofEndShape(true);
}

}  // namespace

TEST_F(Polygon, ConcaveFillLeavesTheNotchEmpty) {
    notchedSquare();
    readFrame();
    // The notch: the triangle from the right side's ends to (200, 200).
    EXPECT_FALSE(lit(280, 200)) << "inside the notch";
    EXPECT_FALSE(lit(205, 200)) << "next to the notch's tip";
    EXPECT_FALSE(lit(290, 120));
    EXPECT_TRUE(lit(195, 200)) << "left of the tip";
    EXPECT_TRUE(lit(205, 110)) << "above the notch";
    EXPECT_TRUE(lit(205, 290)) << "below the notch";
    const LitBox box = litBox();
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 100);
    EXPECT_EQ(box.height(), 200);
    EXPECT_NEAR(box.count, 200 * 200 - 10000, 200);  // the square less the notch
}

TEST_F(Polygon, WindingRuleDecidesTheStarsMiddle) {
    struct Case {
        int rule;
        bool middleFilled;
    };
    for (const Case c : {Case{GLU_TESS_WINDING_ODD, false}, Case{GLU_TESS_WINDING_NONZERO, true}}) {
        clearTo(0, 0, 0);
        currentStyle.windingMode = c.rule;
        star(400, 400, 200);
        readFrame();
        EXPECT_EQ(lit(400, 400), c.middleFilled) << c.rule;
        EXPECT_TRUE(lit(400, 230)) << "top point, " << c.rule;
        EXPECT_FALSE(lit(400, 590)) << "between the lower points, " << c.rule;
    }
}

TEST_F(Polygon, OutlineIsOpenUnlessClosed) {
    ofNoFill();
    // Three sides of a square; the fourth, from (300, 100) back to (100, 100),
    // exists only when closed.
    for (bool close : {false, true}) {
        clearTo(0, 0, 0);
        shape({{300.5f, 100.5f}, {300.5f, 300.5f}, {100.5f, 300.5f}, {100.5f, 100.5f}}, close);
        readFrame();
        EXPECT_TRUE(lit(300, 200)) << close;
        EXPECT_TRUE(lit(200, 300)) << close;
        EXPECT_TRUE(lit(100, 200)) << close;
        EXPECT_EQ(lit(200, 100), close);
        EXPECT_FALSE(lit(200, 200)) << "hollow, " << close;
    }
}

TEST_F(Polygon, TooFewVerticesDrawNothingAndShapesDoNotCarryOver) {
    shape({}, true);
    shape({{10, 10}}, true);
    shape({{10, 10}, {100, 100}}, true);  // filled: no area
    readFrame();
    EXPECT_EQ(litBox().count, 0);

    // Vertices belong to their own shape only.
    shape({{500, 500}, {600, 500}, {600, 600}}, true);
    clearTo(0, 0, 0);
    shape({{100, 100}, {200, 100}, {100, 200}}, true);
    readFrame();
    const LitBox box = litBox();
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 100);
    EXPECT_LT(box.right, 200);
    EXPECT_LT(box.bottom, 200);
    EXPECT_NEAR(box.count, 5000, 100);  // half of 100 x 100
}

// A vertex that is not a finite number never reaches the tessellator (GLU's
// faults on it): the filled shape is dropped with one warning for the whole
// run, while outlines and later finite shapes draw as before.
TEST_F(Polygon, NonFiniteVertexDropsTheFilledShapeWarningOnce) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const Pt bad[][3] = {{{100, 100}, {nan, 200}, {300, 100}},
                         {{100, 100}, {200, inf}, {300, 100}},
                         {{-inf, 100}, {200, 200}, {300, 100}},
                         {{100, 100}, {200, 200}, {300, nan}}};
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 2; frame++) {
        for (const auto& tri : bad) shape({tri[0], tri[1], tri[2]}, true);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    readFrame();
    EXPECT_EQ(litBox().count, 0);
    EXPECT_EQ(log, "OF_WARNING: ofEndShape: a filled shape with a vertex that is not a finite number is not drawn\n");

    shape({{100, 100}, {200, 200}, {300, 100}}, true);
    readFrame();
    EXPECT_GT(litBox().count, 0) << "a finite shape after them still draws";
}
