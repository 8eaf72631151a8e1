// The drawing vocabulary through the recording renderer, with no GL context:
// what each call asks to draw, where it lands in window pixels after the
// transforms, in which colour and style.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "vector/ofRecordingRenderer.h"

namespace {

// Draws through the global functions into an ofRecordingRenderer and checks the items it collects,
// in window pixels. The fixture installs the renderer, brings fill, smoothing, blending and colour
// to known values and then empties the list, so a test sees just what it drew. Style and
// transforms are global state: a test sets them first, draws, and then reads the items through
// only() or by index.
constexpr int kW = 200;
constexpr int kH = 100;

class Recorded : public testing::Test {
protected:
    void SetUp() override {
        ofSetCurrentRenderer(&rec);
        rec.viewport(kW, kH);
        rec.setupScreen(kW, kH);
        ofFill();
        ofDisableSmoothing();
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
        // Emptied last, so that nothing the setup above may have recorded counts as a test's item.
        rec.items.clear();
    }
    void TearDown() override {
        ofFill();
        ofDisableSmoothing();
        // The renderer is a member of the fixture and dies with it, so the global pointer must let
        // go of it here.
        ofSetCurrentRenderer(nullptr);
    }

    // The one item recorded since the last clear of the list.
    const ofRecordedItem& only() {
        // An ASSERT_ needs a void function, so a wrong count is reported and the last item is
        // returned all the same.
        EXPECT_EQ(rec.items.size(), 1u);
        return rec.items.back();
    }

    ofRecordingRenderer rec;
};

// Window-pixel vertices, within a thousandth of a pixel of the expected ones.
void expectVertices(const ofRecordedItem& item, std::initializer_list<float> xy, const std::string& what) {
    // The loop indexes the item by the expected list, so the sizes must agree first. A failure
    // leaves this helper, not the test that called it.
    ASSERT_EQ(item.xy.size(), xy.size()) << what;
    std::size_t i = 0;
    for (const float v : xy) {
        EXPECT_NEAR(item.xy[i], v, 1e-3) << what << ", coordinate " << i;
        i++;
    }
}

}  // namespace

TEST_F(Recorded, ShapesFillOrOutlineAtTheirPixels) {
    struct Case {
        const char* name;
        void (*draw)();
        std::initializer_list<float> xy;
        ofPrimitiveMode mode;
        bool fill;
        bool smooth;
        // What the item must record, as against what was asked for: the filled rectangle asks for
        // smoothing and is recorded without it.
        bool smoothed;
    };
    const Case cases[] = {
        {"filled rect",
         [] { ofRect(10, 20, 30, 40); },
         {10, 20, 40, 20, 40, 60, 10, 60},
         OF_PRIMITIVE_TRIANGLE_FAN,
         true,
         true,
         false},
        {"outlined rect",
         [] { ofRect(10, 20, 30, 40); },
         {10, 20, 40, 20, 40, 60, 10, 60},
         OF_PRIMITIVE_LINE_LOOP,
         false,
         false,
         false},
        {"smoothed outline",
         [] { ofTriangle(1, 2, 3, 4, 5, 6); },
         {1, 2, 3, 4, 5, 6},
         OF_PRIMITIVE_LINE_LOOP,
         false,
         true,
         true},
        {"line, whatever the fill", [] { ofLine(0, 0, 50, 25); }, {0, 0, 50, 25}, OF_PRIMITIVE_LINES, true, true, true},
        {"outline of a shape",
         [] {
             // Ending with false leaves the shape open, so three vertices make a strip of two
             // segments and not a loop.
             ofBeginShape();
             ofVertex(5, 5);
             ofVertex(15, 5);
             ofVertex(15, 15);
             ofEndShape(false);
         },
         {5, 5, 15, 5, 15, 15},
         OF_PRIMITIVE_LINE_STRIP,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, since only() expects a single item.
        rec.items.clear();
        if (c.fill) {
            ofFill();
        } else {
            ofNoFill();
        }
        if (c.smooth) {
            ofEnableSmoothing();
        } else {
            ofDisableSmoothing();
        }
        c.draw();
        const ofRecordedItem& item = only();
        EXPECT_EQ(item.kind, OF_RECORDED_PRIMITIVE) << c.name;
        EXPECT_EQ(item.mode, c.mode) << c.name;
        EXPECT_EQ(item.smooth, c.smoothed) << c.name;
        expectVertices(item, c.xy, c.name);
    }
}

TEST_F(Recorded, CirclesUseTheTableAndTransformsMoveEverything) {
    // Four corners fall at 0, 90, 180 and 270 degrees, y down: for centre (100, 50) and radius 10
    // the second is (100, 60).
    ofSetCircleResolution(4);
    ofCircle(100, 50, 10);
    expectVertices(only(), {110, 50, 100, 60, 90, 50, 100, 40}, "circle of four corners");
    EXPECT_EQ(only().mode, OF_PRIMITIVE_TRIANGLE_FAN);

    rec.items.clear();
    ofPushMatrix();
    ofTranslate(50, 10);
    ofRotate(90);  // clockwise on the screen: +x turns to +y
    ofScale(2, 2);
    // The transform set last applies first: (10, 0) is scaled to (20, 0), turned to (0, 20) and
    // moved to (50, 30).
    ofLine(0, 0, 10, 0);
    ofPopMatrix();
    ofLine(0, 0, 10, 0);
    ASSERT_EQ(rec.items.size(), 2u);
    expectVertices(rec.items[0], {50, 10, 50, 30}, "translated, turned and scaled");
    expectVertices(rec.items[1], {0, 0, 10, 0}, "after the pop");
    // SetUp does not set the resolution, so the four corners would carry over into later tests.
    ofSetCircleResolution(22);
}

TEST_F(Recorded, ColourAndBlendingTravelWithEachItem) {
    ofSetColor(255, 51, 0, 128);
    ofEnableAlphaBlending();
    ofRect(0, 0, 1, 1);
    ofPushStyle();
    ofSetColor(0, 0, 255);
    ofDisableAlphaBlending();
    ofRect(0, 0, 1, 1);
    ofPopStyle();
    ofRect(0, 0, 1, 1);
    ASSERT_EQ(rec.items.size(), 3u);
    // Channels are recorded as fractions of 255: 51 / 255 is 0.2.
    const float first[4] = {1.0f, 0.2f, 0.0f, 128 / 255.0f};
    const float second[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(rec.items[0].color[i], first[i]);
        EXPECT_FLOAT_EQ(rec.items[1].color[i], second[i]);
        EXPECT_FLOAT_EQ(rec.items[2].color[i], first[i]) << "the pop brings the colour back";
    }
    EXPECT_TRUE(rec.items[0].blending);
    EXPECT_FALSE(rec.items[1].blending);
    EXPECT_TRUE(rec.items[2].blending);
    ofDisableAlphaBlending();
}

TEST_F(Recorded, PolygonsTextAndImagesKeepWhatTheyAre) {
    ofBeginShape();
    ofVertex(10, 10);
    ofVertex(30, 10);
    ofVertex(20, 30);
    ofEndShape(false);
    // The polygon is already recorded, so only the text and the image move by (5, 5).
    ofTranslate(5, 5);
    ofDrawBitmapString("hi", 1, 2);
    ofImage img;
    const unsigned char px[2 * 1 * 4] = {255, 0, 0, 255, 0, 255, 0, 255};
    img.setFromPixels(px, 2, 1);
    img.draw(0, 0, 4, 8);
    ASSERT_EQ(rec.items.size(), 3u);

    EXPECT_EQ(rec.items[0].kind, OF_RECORDED_POLYGON);
    EXPECT_EQ(rec.items[0].windingMode, OF_POLY_WINDING_ODD);
    expectVertices(rec.items[0], {10, 10, 30, 10, 20, 30}, "polygon, as given");

    EXPECT_EQ(rec.items[1].kind, OF_RECORDED_TEXT);
    EXPECT_EQ(rec.items[1].text, "hi");
    expectVertices(rec.items[1], {6, 7}, "text's baseline, translated");

    EXPECT_EQ(rec.items[2].kind, OF_RECORDED_IMAGE);
    // The width is the source's 2 pixels, while the corners below span the drawn size of 4 by 8.
    EXPECT_EQ(rec.items[2].imageWidth, 2);
    expectVertices(rec.items[2], {5, 5, 9, 5, 9, 13, 5, 13}, "image corners");
}

// A filled shape with a vertex that is not finite reaches no renderer.
TEST_F(Recorded, NonFiniteFilledShapeIsNotDrawn) {
    // Keeps whatever the refused shape prints out of the test's output. The capture must be ended
    // before another one starts.
    testing::internal::CaptureStdout();
    ofBeginShape();
    ofVertex(10, 10);
    ofVertex(NAN, 10);
    ofVertex(20, 30);
    ofEndShape(true);
    (void)testing::internal::GetCapturedStdout();
    // One bad vertex drops the whole shape, not just that vertex.
    EXPECT_TRUE(rec.items.empty());
}
