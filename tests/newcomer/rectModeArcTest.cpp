// Pixels of the rectangle mode (rectangles and images), rounded rectangles
// and arcs, and bitmap text's measurement against the ink it draws, in the
// real GL window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "graphics/ofArc.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofRectMode.h"
#include "graphics/ofRoundedRect.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"

namespace {

class Habits : public DrawTest {
protected:
    void TearDown() override {
        ofSetRectMode(OF_RECTMODE_CORNER);
        DrawTest::TearDown();
    }
};

}  // namespace

TEST_F(Habits, RectModePlacesRectanglesAndImages) {
    std::vector<unsigned char> white(static_cast<std::size_t>(6) * 4 * 4, 255);  // 6 x 4 RGBA
    ofImage image;
    image.setFromPixels(white.data(), 6, 4);
    struct Case {
        ofRectMode mode;
        int shape;  // 0 ofRect, 1 ofDrawRectangle, 2 an image at its size, 3 an image at 30 x 10
        float x, y, w, h;
        int left, top, width, height;
    };
    const Case cases[] = {
        {OF_RECTMODE_CORNER, 0, 100, 50, 40, 20, 100, 50, 40, 20},
        {OF_RECTMODE_CENTER, 0, 100, 50, 40, 20, 80, 40, 40, 20},
        {OF_RECTMODE_CENTER, 1, 100, 50, 40, 20, 80, 40, 40, 20},
        {OF_RECTMODE_CENTER, 0, 100, 50, -40, -20, 80, 40, 40, 20},  // the centre stays put
        {OF_RECTMODE_CORNER, 2, 200, 100, 6, 4, 200, 100, 6, 4},
        {OF_RECTMODE_CENTER, 2, 200, 100, 6, 4, 197, 98, 6, 4},
        {OF_RECTMODE_CENTER, 3, 200, 100, 30, 10, 185, 95, 30, 10},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofSetRectMode(c.mode);
        if (c.shape == 0) ofRect(c.x, c.y, c.w, c.h);
        if (c.shape == 1) ofDrawRectangle(c.x, c.y, c.w, c.h);
        if (c.shape == 2) image.draw(c.x, c.y);
        if (c.shape == 3) image.draw(c.x, c.y, c.w, c.h);
        readFrame();
        const LitBox box = litBox();
        const std::string what = "mode " + std::to_string(c.mode) + " shape " + std::to_string(c.shape);
        EXPECT_EQ(box.left, c.left) << what;
        EXPECT_EQ(box.top, c.top) << what;
        EXPECT_EQ(box.width(), c.width) << what;
        EXPECT_EQ(box.height(), c.height) << what;
        EXPECT_EQ(box.count, static_cast<long>(c.width) * c.height) << what;
    }
}

TEST_F(Habits, RectModeIsPartOfTheStyle) {
    ofSetRectMode(OF_RECTMODE_CENTER);
    ofPushStyle();
    ofSetRectMode(OF_RECTMODE_CORNER);
    EXPECT_EQ(ofGetRectMode(), OF_RECTMODE_CORNER);
    ofPopStyle();
    EXPECT_EQ(ofGetRectMode(), OF_RECTMODE_CENTER);
}

TEST_F(Habits, RoundedRectangleCutsItsCornersOnly) {
    ofSetCircleResolution(64);
    ofDrawRectRounded(100, 100, 200, 100, 30);
    readFrame();
    const LitBox box = litBox();
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 100);
    EXPECT_EQ(box.width(), 200);
    EXPECT_EQ(box.height(), 100);
    // Corner centres at (130, 130), (270, 130), (130, 170), (270, 170), radius 30.
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {100, 100, false}, {104, 104, false}, {295, 104, false}, {104, 195, false},
        {295, 195, false},                                                          // outside the arcs
        {111, 111, true},  {288, 111, true},  {111, 188, true},  {288, 188, true},  // just inside
        {200, 100, true},  {200, 199, true},  {100, 150, true},  {299, 150, true},  // straight edges
        {200, 150, true},
    };
    for (const Probe& p : probes) EXPECT_EQ(lit(p.x, p.y), p.lit) << p.x << "," << p.y;

    // Outlined: the edges without the inside.
    clearTo(0, 0, 0);
    ofNoFill();
    ofDrawRectRounded(100, 100, 200, 100, 30);
    readFrame();
    EXPECT_TRUE(lit(200, 100));
    EXPECT_FALSE(lit(200, 150));
    EXPECT_FALSE(lit(100, 100));
}

TEST_F(Habits, RoundedRectangleRadiusLimits) {
    // No radius: exactly ofRect's pixels, in either mode.
    for (ofRectMode mode : {OF_RECTMODE_CORNER, OF_RECTMODE_CENTER}) {
        ofSetRectMode(mode);
        clearTo(0, 0, 0);
        ofRect(100, 80, 50, 30);
        readFrame();
        const std::vector<unsigned char> plain = frame;
        clearTo(0, 0, 0);
        ofDrawRectRounded(100, 80, 50, 30, 0);
        readFrame();
        EXPECT_TRUE(frame == plain) << "mode " << mode;
    }
    // A radius beyond half the shorter side makes a stadium: round ends.
    ofSetRectMode(OF_RECTMODE_CORNER);
    ofSetCircleResolution(64);
    clearTo(0, 0, 0);
    ofDrawRectRounded(100, 100, 200, 60, 500);
    readFrame();
    const LitBox box = litBox();
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.width(), 200);
    EXPECT_EQ(box.height(), 60);
    EXPECT_TRUE(lit(100, 130));   // the middle of the left end
    EXPECT_FALSE(lit(101, 102));  // its top corner is round
    EXPECT_TRUE(lit(200, 100));   // the straight top
}

TEST_F(Habits, ArcFillsItsSliceClockwiseFromPlusX) {
    ofSetCircleResolution(64);
    struct Case {
        float from, to;
        int left, top, right, bottom;  // the lit box, within a pixel
    };
    const Case cases[] = {
        {0, 90, 300, 300, 400, 400},     // +x toward +y: the lower right quarter on screen
        {90, 0, 300, 300, 400, 400},     // the same slice run the other way
        {180, 270, 200, 200, 300, 300},  // upper left
        {0, 360, 200, 200, 400, 400},    // the whole disc
        {0, 720, 200, 200, 400, 400},    // at most one turn
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofDrawArc(300, 300, 100, 100, c.from, c.to);
        readFrame();
        const LitBox box = litBox();
        const std::string what = std::to_string(c.from) + ".." + std::to_string(c.to);
        EXPECT_NEAR(box.left, c.left, 1) << what;
        EXPECT_NEAR(box.top, c.top, 1) << what;
        EXPECT_NEAR(box.right, c.right, 1) << what;
        EXPECT_NEAR(box.bottom, c.bottom, 1) << what;
    }
    // Elliptic and outlined: the curve, not the centre or the chord.
    clearTo(0, 0, 0);
    ofNoFill();
    ofDrawArc(300, 300, 200, 100, 0, 90);
    readFrame();
    const LitBox box = litBox();
    EXPECT_NEAR(box.right, 500, 1);
    EXPECT_NEAR(box.bottom, 400, 1);
    EXPECT_FALSE(lit(300, 300));
    EXPECT_FALSE(lit(400, 350));  // on the chord from (500, 300) to (300, 400)
    const int x = 300 + static_cast<int>(std::lround(200 * std::cos(0.7)));
    const int y = 300 + static_cast<int>(std::lround(100 * std::sin(0.7)));
    long near = 0;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) near += lit(x + dx, y + dy) ? 1 : 0;
    EXPECT_GT(near, 0) << "nothing lit near the curve at " << x << "," << y;
}

TEST_F(Habits, BitmapStringBoxIsItsInk) {
    const char* texts[] = {"Width", "gyp|", "two\nlines", ".", "A"};
    for (const char* text : texts) {
        clearTo(0, 0, 0);
        ofDrawBitmapString(text, 200, 300);
        readFrame();
        const LitBox ink = litBox();
        const ofRectangle box = ofBitmapStringBoundingBox(text, 200, 300);
        EXPECT_EQ(box.x, ink.left) << text;
        EXPECT_EQ(box.y, ink.top) << text;
        EXPECT_EQ(box.width, ink.width()) << text;
        EXPECT_EQ(box.height, ink.height()) << text;
        EXPECT_EQ(ofBitmapStringWidth(text), box.width) << text;
        EXPECT_EQ(ofBitmapStringHeight(text), box.height) << text;
    }
    const ofRectangle none = ofBitmapStringBoundingBox("  \n ", 5, 6);
    EXPECT_EQ(none.x, 5.0f);
    EXPECT_EQ(none.y, 6.0f);
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(none.height, 0.0f);
}
