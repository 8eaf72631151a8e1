// Pixels of rectangles, lines, triangles and ellipses, filled and outlined,
// in the real GL window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"

namespace {
using Shapes = DrawTest;
}

TEST_F(Shapes, RectFillsExactlyItsPixels) {
    struct Case {
        float x, y, w, h;
        int left, top, width, height;
    };
    const Case cases[] = {
        {100, 50, 30, 20, 100, 50, 30, 20},
        {130, 70, -30, -20, 100, 50, 30, 20},  // negative sizes reach left and up
        {0, 0, 1, 1, 0, 0, 1, 1},
        {1000, 740, 50, 50, 1000, 740, 24, 28},  // clipped by the window
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofRect(c.x, c.y, c.w, c.h);
        readFrame();
        const LitBox box = litBox();
        EXPECT_EQ(box.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(box.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(box.width(), c.width) << c.x << "," << c.y;
        EXPECT_EQ(box.height(), c.height) << c.x << "," << c.y;
        EXPECT_EQ(box.count, static_cast<long>(c.width) * c.height) << "solid, " << c.x << "," << c.y;
    }
}

TEST_F(Shapes, RectIsInTheCurrentColour) {
    ofSetColor(10, 200, 30);
    ofRect(10, 10, 4, 4);
    readFrame();
    const Rgba p = pixel(12, 12);
    EXPECT_EQ(p.r, 10);
    EXPECT_EQ(p.g, 200);
    EXPECT_EQ(p.b, 30);
}

// A line lights one pixel per step from one end pixel to the other (GL's
// rule leaves one end pixel out, so that joined lines do not light their
// shared corner twice; Mesa keeps both on some slants).
TEST_F(Shapes, LineReachesBothEnds) {
    struct Case {
        float x1, y1, x2, y2;
        int left, top, right, bottom;  // the end pixels' box
        long steps;
    };
    const Case cases[] = {
        {10.5f, 20.5f, 100.5f, 20.5f, 10, 20, 100, 20, 90},  // through pixel centres
        {100.5f, 20.5f, 10.5f, 20.5f, 10, 20, 100, 20, 90},  // the other way round
        {50.5f, 100.5f, 50.5f, 200.5f, 50, 100, 50, 200, 100},
        {200.5f, 200.5f, 300.5f, 300.5f, 200, 200, 300, 300, 100},
        {300.5f, 100.5f, 100.5f, 150.5f, 100, 100, 300, 150, 200},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofLine(c.x1, c.y1, c.x2, c.y2);
        readFrame();
        const LitBox box = litBox();
        EXPECT_GE(box.count, c.steps) << "one pixel per step, " << c.x1 << "," << c.y1;
        EXPECT_LE(box.count, c.steps + 1) << "one pixel per step, " << c.x1 << "," << c.y1;
        // All of them between the ends, and within a pixel of each end.
        EXPECT_GE(box.left, c.left) << c.x1 << "," << c.y1;
        EXPECT_LE(box.left, c.left + 1) << c.x1 << "," << c.y1;
        EXPECT_LE(box.right, c.right) << c.x1 << "," << c.y1;
        EXPECT_GE(box.right, c.right - 1) << c.x1 << "," << c.y1;
        EXPECT_GE(box.top, c.top) << c.x1 << "," << c.y1;
        EXPECT_LE(box.top, c.top + 1) << c.x1 << "," << c.y1;
        EXPECT_LE(box.bottom, c.bottom) << c.x1 << "," << c.y1;
        EXPECT_GE(box.bottom, c.bottom - 1) << c.x1 << "," << c.y1;
    }
    // Ends on the pixel grid: the same run, on a row beside the line.
    clearTo(0, 0, 0);
    ofLine(10, 20, 100, 20);
    readFrame();
    const LitBox box = litBox();
    EXPECT_EQ(box.count, 90);
    EXPECT_EQ(box.width(), 90);
    EXPECT_EQ(box.height(), 1);
    EXPECT_LE(std::abs(box.top - 20), 1);
}

TEST_F(Shapes, LineIgnoresFillAndIsSmoothedWithSmoothing) {
    ofNoFill();
    ofLine(10.5f, 10.5f, 60.5f, 10.5f);
    ofFill();
    ofLine(10.5f, 30.5f, 60.5f, 30.5f);
    readFrame();
    EXPECT_EQ(litBox(0, 0, 100, 20).count, 50);
    EXPECT_EQ(litBox(0, 20, 100, 40).count, 50);

    // Smoothed, a slanted line's edges are partly covered: shades between
    // the background and the colour appear, and blending is off afterwards.
    clearTo(0, 0, 0);
    ofEnableSmoothing();
    ofLine(100, 100, 300, 170);
    readFrame();
    int partial = 0;
    for (int y = 90; y < 180; y++) {
        for (int x = 90; x < 310; x++) {
            const int v = pixel(x, y).r;
            if (v > 0 && v < 255) partial++;
        }
    }
    EXPECT_GT(partial, 50);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(Shapes, TriangleCoversItsInteriorOnly) {
    ofTriangle(100, 100, 300, 100, 100, 300);
    readFrame();
    const LitBox box = litBox();
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 100);
    EXPECT_NEAR(box.width(), 200, 1);  // the far corners' pixel centres lie on the slant
    EXPECT_NEAR(box.height(), 200, 1);
    // Half the square, within the pixels along the slanted edge.
    EXPECT_NEAR(box.count, 20000, 200);
    EXPECT_TRUE(lit(110, 110));
    EXPECT_FALSE(lit(290, 290));
    EXPECT_FALSE(lit(210, 210));
    EXPECT_TRUE(lit(190, 190));
}

TEST_F(Shapes, EllipseHasItsWidthAndHeight) {
    ofSetCircleResolution(100);
    struct Case {
        float x, y, w, h;
    };
    const Case cases[] = {{300, 200, 200, 80}, {500, 400, 60, 300}, {512, 384, 101, 101}};
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofEllipse(c.x, c.y, c.w, c.h);
        readFrame();
        const LitBox box = litBox();
        EXPECT_NEAR(box.width(), c.w, 1.0) << c.w << "x" << c.h;
        EXPECT_NEAR(box.height(), c.h, 1.0) << c.w << "x" << c.h;
        EXPECT_NEAR((box.left + box.right + 1) / 2.0, c.x, 1.0) << "centred";
        EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, c.y, 1.0) << "centred";
        // pi/4 of the box, less the 100-gon's small shortfall.
        EXPECT_NEAR(box.count, 3.14159265 / 4.0 * c.w * c.h, 0.01 * c.w * c.h) << c.w << "x" << c.h;
    }
}

TEST_F(Shapes, EllipseWithEqualSidesIsTheCircle) {
    ofSetCircleResolution(40);
    ofEllipse(200, 200, 100, 100);
    readFrame();
    const std::vector<unsigned char> ellipse = frame;
    clearTo(0, 0, 0);
    ofCircle(200, 200, 50);
    readFrame();
    EXPECT_TRUE(frame == ellipse);
}

TEST_F(Shapes, OutlinesAreHollow) {
    ofSetCircleResolution(100);
    ofNoFill();
    struct Case {
        const char* name;
        void (*draw)();
        bool (*deepInside)(int x, int y);  // pixels at least 3 away from the edges
        long filledCount;
    };
    const Case cases[] = {
        {"rect", [] { ofRect(100, 100, 200, 100); },
         [](int x, int y) { return x >= 103 && x < 297 && y >= 103 && y < 197; }, 20000},
        {"triangle", [] { ofTriangle(100, 100, 300, 100, 100, 300); },
         [](int x, int y) { return x >= 103 && y >= 103 && x + y < 396; }, 20000},
        {"ellipse", [] { ofEllipse(300, 300, 200, 120); },
         [](int x, int y) {
             const double dx = (x + 0.5 - 300) / 97.0;
             const double dy = (y + 0.5 - 300) / 57.0;
             return dx * dx + dy * dy < 1.0;
         },
         18850},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        c.draw();
        readFrame();
        long inside = 0;
        long deepInsideLit = 0;
        for (int y = 0; y < 400; y++) {
            for (int x = 0; x < 400; x++) {
                if (!c.deepInside(x, y)) continue;
                inside++;
                if (lit(x, y)) deepInsideLit++;
            }
        }
        EXPECT_GT(inside, 1000) << c.name;
        EXPECT_EQ(deepInsideLit, 0) << c.name;
        // A ring one pixel wide: a few hundred pixels where the filled shape
        // has thousands.
        const LitBox box = litBox();
        EXPECT_GT(box.count, 300) << c.name;
        EXPECT_LT(box.count, c.filledCount / 10) << c.name;
    }
    // The rectangle's outline runs along all four sides.
    clearTo(0, 0, 0);
    ofRect(100, 100, 200, 100);
    readFrame();
    const LitBox box = litBox();
    EXPECT_NEAR(box.left, 100, 1);
    EXPECT_NEAR(box.top, 100, 1);
    EXPECT_NEAR(box.width(), 201, 1);
    EXPECT_NEAR(box.height(), 101, 1);
}

// Smoothing reaches outlines (and lines) through startSmoothing's push and
// the pop after the draw, as for circles; filled shapes are never smoothed.
TEST_F(Shapes, SmoothingWrapsOutlinesInAnAttributePushAndPop) {
    struct Case {
        const char* name;
        void (*draw)();
        bool smoothedWhenFilled;
    };
    const Case cases[] = {
        {"rect", [] { ofRect(10, 10, 50, 20); }, false},
        {"triangle", [] { ofTriangle(10, 10, 60, 10, 10, 60); }, false},
        {"ellipse", [] { ofEllipse(100, 100, 50, 20); }, false},
        {"line", [] { ofLine(10, 10, 60, 30); }, true},
        {"polygon",
         [] {
             ofBeginShape();
             ofVertex(10, 10);
             ofVertex(60, 10);
             ofVertex(30, 60);
             ofEndShape(true);
         },
         false},
    };
    ofEnableSmoothing();
    glRecorder::record(true);
    for (const Case& c : cases) {
        ofNoFill();
        callLog::clear();
        c.draw();
        ofFlush();  // lines wait in the batch; outlines are drawn at once
        EXPECT_EQ(callLog::joined(), "pushAttrib draw popAttrib") << c.name << ", outlined";
        EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH)) << c.name;
        ofFill();
        callLog::clear();
        c.draw();
        ofFlush();
        EXPECT_EQ(callLog::joined(), c.smoothedWhenFilled ? "pushAttrib draw popAttrib" : "draw") << c.name;
    }
    ofDisableSmoothing();
    for (const Case& c : cases) {
        ofNoFill();
        callLog::clear();
        c.draw();
        ofFlush();
        EXPECT_EQ(callLog::joined(), "draw") << c.name << ", smoothing off";
    }
    glRecorder::record(false);
}
