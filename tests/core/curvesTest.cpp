// Curves and the vector forms of the drawing calls through the recording
// renderer: each curve's corners against its formula (worked in double
// here), curves inside shapes, the curve resolution and its style-stack
// save, and vectors, points and line widths reaching the renderer as plain
// geometry.
#include <gtest/gtest.h>

#include <string>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofCurves.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "utils/ofVec2f.h"
#include "utils/ofVec3f.h"
#include "vector/ofRecordingRenderer.h"

namespace {

// The recorder's viewport and screen get the same size, so a point drawn at (100, 500) comes back
// as window pixel (100, 500) and can be compared with the formulas directly.
constexpr int kW = 800;
constexpr int kH = 600;

// Puts a recording renderer in place of the current one, so that what the drawing calls produce
// lands in rec.items. A test clears the items, draws, then reads the last item back through count,
// x and y.
class Curves : public testing::Test {
protected:
    void SetUp() override {
        ofSetCurrentRenderer(&rec);
        rec.viewport(kW, kH);
        rec.setupScreen(kW, kH);
        ofFill();
        ofDisableSmoothing();
        // Cleared last, so a test starts with no items whatever the setup above recorded.
        rec.items.clear();
    }
    // Resolution, line width and fill are global and outlive the fixture, so they are put back for
    // the next test; the resolution test expects to start at 32. The renderer is let go last,
    // because setting the line width also reaches it, and before rec is destroyed.
    void TearDown() override {
        ofSetCurveResolution(32);
        ofSetLineWidth(1);
        ofFill();
        ofSetCurrentRenderer(nullptr);
    }
    // Vertex i of the last item, in window pixels.
    double x(int i) const { return rec.items.back().xy[static_cast<size_t>(i) * 2]; }
    double y(int i) const { return rec.items.back().xy[static_cast<size_t>(i) * 2 + 1]; }
    // The coordinates lie flat as x, y pairs, so 26 numbers are 13 corners. Like x and y, this
    // needs at least one item: back() on an empty vector is undefined, which is why some tests
    // assert the number of items first.
    int count() const { return static_cast<int>(rec.items.back().xy.size() / 2); }

    ofRecordingRenderer rec;
};

struct P {
    double x, y;
};
// The Bezier curve in Bernstein form: a at t = 0, d at t = 1, with b and c only pulling. For the S
// below at t = 0.5, x = (100 + 3 * 150 + 3 * 650 + 700) / 8 = 400.
P cubic(P a, P b, P c, P d, double t) {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}
// One degree lower, with a single control point b. From (400, 100) by (500, 300) to (400, 400), t
// = 0.5 gives (450, 275).
P quadratic(P a, P b, P c, double t) {
    const double u = 1 - t;
    return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}
// Catmull-Rom between b and c: the cubic Hermite curve with tangents (c - a) / 2 and (d - b) / 2.
P catmullRom(P a, P b, P c, P d, double t) {
    // At t = 0 only h00 is 1 and at t = 1 only h01, the rest being 0, so the curve passes through
    // b and c while a and d merely set the slopes. Halfway the weights are 0.5, 0.125, 0.5 and
    // -0.125: the first catmull-rom case below has x = 100 + 31.25 + 250 - 37.5 = 343.75.
    const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
    const double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
    return {h00 * b.x + h10 * (c.x - a.x) / 2 + h01 * c.x + h11 * (d.x - b.x) / 2,
            h00 * b.y + h10 * (c.y - a.y) / 2 + h01 * c.y + h11 * (d.y - b.y) / 2};
}

constexpr double kTol = 2e-3;  // float arithmetic, then through the matrices

}  // namespace

// A resolution of n means n segments, so n + 1 corners, with corner i at t = i / n. Both ends are
// included.
TEST_F(Curves, BezierAndCatmullRomCornersFollowTheirFormulas) {
    struct Case {
        const char* what;
        P p[4];
        int resolution;
        bool bezier;
    };
    // The resolutions cover the default 32, an odd 7, a coarse 3, and 1, where the whole Bezier
    // curve shrinks to the straight line between its end points.
    const Case cases[] = {
        {"bezier, an S", {{100, 500}, {150, 50}, {650, 550}, {700, 100}}, 32, true},
        {"bezier, a loop", {{100, 100}, {700, 500}, {100, 500}, {700, 100}}, 7, true},
        {"bezier, one segment", {{10, 10}, {20, 20}, {30, 30}, {400, 40}}, 1, true},
        {"catmull-rom", {{0, 300}, {200, 100}, {500, 500}, {800, 300}}, 32, false},
        {"catmull-rom, coarse", {{50, 50}, {60, 400}, {700, 420}, {10, 10}}, 3, false},
    };
    for (const Case& c : cases) {
        ofSetCurveResolution(c.resolution);
        rec.items.clear();
        if (c.bezier) {
            ofBezier(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
        } else {
            ofCurve(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
        }
        ASSERT_EQ(rec.items.size(), 1u) << c.what;
        EXPECT_EQ(rec.items.back().mode, OF_PRIMITIVE_LINE_STRIP) << c.what;
        // Asserted rather than expected, since the loop below would read past the end of a shorter
        // item.
        ASSERT_EQ(count(), c.resolution + 1) << c.what;
        for (int i = 0; i <= c.resolution; i++) {
            const double t = static_cast<double>(i) / c.resolution;
            const P want =
                c.bezier ? cubic(c.p[0], c.p[1], c.p[2], c.p[3], t) : catmullRom(c.p[0], c.p[1], c.p[2], c.p[3], t);
            EXPECT_NEAR(x(i), want.x, kTol) << c.what << ", corner " << i;
            EXPECT_NEAR(y(i), want.y, kTol) << c.what << ", corner " << i;
        }
    }
}

TEST_F(Curves, ResolutionIsClampedAndSavedByTheStyleStack) {
    EXPECT_EQ(ofGetCurveResolution(), 32);  // the default
    const int asked[] = {0, -5, 1, 500, 1024, 5000};
    // Paired by index with the values asked for: below 1 becomes 1, above 1024 becomes 1024, and
    // those between stay.
    const int kept[] = {1, 1, 1, 500, 1024, 1024};
    for (int i = 0; i < 6; i++) {
        ofSetCurveResolution(asked[i]);
        EXPECT_EQ(ofGetCurveResolution(), kept[i]) << asked[i];
        rec.items.clear();
        // The getter alone would not show that drawing uses the clamped value: after asking for
        // 5000, the curve must have 1025 corners.
        ofBezier(0, 0, 1, 1, 2, 2, 3, 3);
        EXPECT_EQ(count(), kept[i] + 1) << asked[i];
    }
    ofSetCurveResolution(12);
    ofSetLineWidth(3);
    ofPushStyle();
    // Changed inside the push so that the pop has something to undo: 40 must go back to 12, and
    // the width from 7 to 3. The last check looks at the renderer's own width, which would still
    // be 7 if the pop restored only the style.
    ofSetCurveResolution(40);
    ofSetLineWidth(7);
    ofPopStyle();
    EXPECT_EQ(ofGetCurveResolution(), 12);
    EXPECT_EQ(ofGetLineWidth(), 3.0f);
    EXPECT_EQ(rec.lineWidth, 3.0f) << "the renderer is told";
}

TEST_F(Curves, ShapeCurveVerticesFollowFromTheLastVertex) {
    ofSetCurveResolution(8);
    // Unfilled, the shape is recorded as a line strip whose corners can be read in order; filled,
    // it would go to the polygon instead.
    ofNoFill();
    ofBeginShape();
    ofVertex(100, 100);
    ofBezierVertex(200, 0, 300, 200, 400, 100);  // 8 corners after (100, 100)
    ofQuadBezierVertex(500, 300, 400, 400);      // 8 more
    ofEndShape(false);
    ASSERT_EQ(count(), 1 + 8 + 8);
    EXPECT_EQ(rec.items.back().mode, OF_PRIMITIVE_LINE_STRIP);
    // Starts at 1 because t = 0 is the vertex already there. Corner 8 ends the cubic at (400, 100)
    // and is also where the quadratic starts, without being repeated, so the quadratic fills
    // corners 9 to 16.
    for (int i = 1; i <= 8; i++) {
        const P b = cubic({100, 100}, {200, 0}, {300, 200}, {400, 100}, i / 8.0);
        EXPECT_NEAR(x(i), b.x, kTol) << i;
        EXPECT_NEAR(y(i), b.y, kTol) << i;
        const P q = quadratic({400, 100}, {500, 300}, {400, 400}, i / 8.0);
        EXPECT_NEAR(x(8 + i), q.x, kTol) << i;
        EXPECT_NEAR(y(8 + i), q.y, kTol) << i;
    }

    // With no vertex before it, a Bezier vertex is only its end point.
    rec.items.clear();
    ofBeginShape();
    ofBezierVertex(1, 2, 3, 4, 50, 60);
    ofVertex(70, 80);
    ofEndShape(false);
    // The end point (50, 60) and the ordinary vertex; the control points leave no trace, and the
    // resolution of 8 adds no corners.
    ASSERT_EQ(count(), 2);
    EXPECT_NEAR(x(0), 50, kTol);
    EXPECT_NEAR(y(0), 60, kTol);
}

TEST_F(Curves, CurveVerticesRunThroughTheInnerPoints) {
    ofSetCurveResolution(4);
    const P pts[] = {{0, 0}, {100, 100}, {200, 50}, {300, 150}, {400, 80}, {500, 500}};
    ofNoFill();
    ofBeginShape();
    for (const P& p : pts) ofCurveVertex(static_cast<float>(p.x), static_cast<float>(p.y));
    ofEndShape(false);
    // Six points make three curves, 1..2, 2..3, 3..4: 1 + 3 * 4 corners.
    ASSERT_EQ(count(), 13);
    for (int seg = 0; seg < 3; seg++) {
        // Neighbouring curves share a corner, recorded once, so only the first curve checks its t
        // = 0. Corner k is seg * 4 + i: the second curve begins its own corners at 5, and the
        // third ends at 12.
        for (int i = seg == 0 ? 0 : 1; i <= 4; i++) {
            const P want = catmullRom(pts[seg], pts[seg + 1], pts[seg + 2], pts[seg + 3], i / 4.0);
            const int k = seg * 4 + i;
            EXPECT_NEAR(x(k), want.x, kTol) << seg << "," << i;
            EXPECT_NEAR(y(k), want.y, kTol) << seg << "," << i;
        }
    }
    EXPECT_NEAR(x(0), 100, kTol) << "starts at the second point";
    EXPECT_NEAR(x(12), 400, kTol) << "ends at the last but one";

    // An ordinary vertex ends the run: three curve points after it add
    // nothing, where a run of four would have added a curve.
    rec.items.clear();
    ofBeginShape();
    ofCurveVertex(0, 0);
    ofCurveVertex(10, 10);
    ofCurveVertex(20, 0);
    ofVertex(30, 30);
    ofCurveVertex(40, 0);
    ofCurveVertex(50, 10);
    ofCurveVertex(60, 0);
    ofVertex(70, 70);
    ofEndShape(false);
    ASSERT_EQ(rec.items.size(), 1u);
    // Only (30, 30) and (70, 70) remain. Had the run gone on across the vertex, the six curve
    // points would have made three curves.
    ASSERT_EQ(count(), 2);

    // Filled, the corners go to the polygon.
    ofFill();
    // The resolution is still 4, so the same 13 corners are expected; closing the shape adds none.
    rec.items.clear();
    ofBeginShape();
    for (const P& p : pts) ofCurveVertex(static_cast<float>(p.x), static_cast<float>(p.y));
    ofEndShape(true);
    EXPECT_EQ(rec.items.back().kind, OF_RECORDED_POLYGON);
    EXPECT_EQ(count(), 13);
}

// Draws the same figure through both forms and compares the recordings. The coordinates must be
// equal exactly, without kTol, since the vector form should hand on the very same floats.
TEST_F(Curves, VectorFormsDrawWhatTheFloatFormsDraw) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; they draw through
        // whatever renderer is current.
        void (*floats)();
        void (*vectors)();
    };
    // The ofVec3f line carries z = 9, which must make no difference to the recorded x and y.
    const Case cases[] = {
        {"ofLine, ofVec2f", [] { ofLine(1, 2, 30, 40); }, [] { ofLine(ofVec2f(1, 2), ofVec2f(30, 40)); }},
        {"ofLine, ofVec3f", [] { ofLine(1, 2, 30, 40); }, [] { ofLine(ofVec3f(1, 2, 9), ofVec3f(30, 40, 9)); }},
        {"ofLine, ofPoint", [] { ofLine(1, 2, 30, 40); }, [] { ofLine(ofPoint(1, 2), ofPoint(30, 40)); }},
        {"ofCircle", [] { ofCircle(50, 60, 10); }, [] { ofCircle(ofVec2f(50, 60), 10); }},
        {"ofDrawPoint", [] { ofDrawPoint(5, 6); }, [] { ofDrawPoint(ofVec2f(5, 6)); }},
        {"ofVertex",
         [] {
             ofNoFill();
             ofBeginShape();
             ofVertex(1, 1);
             ofVertex(50, 2);
             ofVertex(20, 30);
             ofEndShape(true);
         },
         [] {
             ofNoFill();
             ofBeginShape();
             // The three vertices use three different types within one shape, so the overloads
             // must also work together.
             ofVertex(ofVec2f(1, 1));
             ofVertex(ofVec3f(50, 2, 0));
             ofVertex(ofPoint(20, 30));
             ofEndShape(true);
         }},
        {"ofBezier", [] { ofBezier(0, 0, 10, 50, 90, 50, 100, 0); },
         [] { ofBezier(ofVec2f(0, 0), ofVec2f(10, 50), ofVec2f(90, 50), ofVec2f(100, 0)); }},
        {"ofCurve", [] { ofCurve(0, 0, 10, 50, 90, 50, 100, 0); },
         [] { ofCurve(ofVec2f(0, 0), ofVec2f(10, 50), ofVec2f(90, 50), ofVec2f(100, 0)); }},
    };
    for (const Case& c : cases) {
        rec.items.clear();
        c.floats();
        ASSERT_EQ(rec.items.size(), 1u) << c.what;
        // A copy, not a reference: the clear on the next line destroys the item.
        const ofRecordedItem byFloats = rec.items.back();
        rec.items.clear();
        c.vectors();
        ASSERT_EQ(rec.items.size(), 1u) << c.what;
        EXPECT_EQ(rec.items.back().mode, byFloats.mode) << c.what;
        EXPECT_EQ(rec.items.back().xy, byFloats.xy) << c.what;
        // The ofVertex case turns filling off; this restores it for the cases that follow.
        ofFill();
    }
}

// The width travels beside the geometry and does not change it: at width 5 a point is still one
// vertex, two numbers, and not a square of corners. The items are indexed in the order of the
// three calls.
TEST_F(Curves, PointsAndThickLinesReachTheRendererAsGeometryWithTheirWidth) {
    ofSetLineWidth(5);
    ofDrawPoint(10, 20);
    ofLine(0, 0, 100, 0);
    ofBezier(0, 0, 10, 10, 20, 10, 30, 0);
    ASSERT_EQ(rec.items.size(), 3u);
    EXPECT_EQ(rec.items[0].mode, OF_PRIMITIVE_POINTS);
    EXPECT_EQ(rec.items[0].xy.size(), 2u);
    EXPECT_EQ(rec.items[1].mode, OF_PRIMITIVE_LINES);
    EXPECT_EQ(rec.items[2].mode, OF_PRIMITIVE_LINE_STRIP);
    for (const ofRecordedItem& item : rec.items) EXPECT_EQ(item.lineWidth, 5.0f);
}
