// Transforms and the style stack in the real GL window: where transformed
// shapes land, and what push and pop bring back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"
#include "tests/gl/glRecorder.h"

namespace {

using Transform = DrawTest;
using StyleStack = DrawTest;

// Reads the top of GL's own modelview stack, whatever matrix mode is set, as 16 floats in
// column-major order. The tests therefore compare what GL holds.
void modelView(float out[16]) {
    glGetFloatv(GL_MODELVIEW_MATRIX, out);
}

// Exact comparison, with no tolerance: a pop must bring back the stored matrix bit for bit, not
// undo the transforms by arithmetic, which would leave rounding errors.
bool sameMatrix(const float a[16], const float b[16]) {
    for (int i = 0; i < 16; i++) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

TEST_F(Transform, ShapesLandWhereTheTransformPutsThem) {
    struct Case {
        const char* name;
        void (*transform)();
        int left, top, width, height;  // of ofRect(0, 0, 100, 20) after it
    };
    const Case cases[] = {
        {"translate", [] { ofTranslate(400, 300); }, 400, 300, 100, 20},
        // +90 degrees turns +x onto +y (clockwise on the screen): the bar
        // hangs down from the origin, to its left.
        {"rotate 90 about (400, 300)",
         [] {
             // The call made last acts on the shape first, so the bar turns about its own corner
             // and is then moved to (400, 300).
             ofTranslate(400, 300);
             ofRotate(90);
         },
         380, 300, 20, 100},
        {"rotate -90",
         [] {
             ofTranslate(400, 300);
             // Sends (x, y) to (y, -x): the bar's 100 pixels of length run up from 300 to 200, and
             // its 20 of height run right from 400.
             ofRotate(-90);
         },
         400, 200, 20, 100},
        {"rotate 180",
         [] {
             ofTranslate(400, 300);
             // Both axes flip, so the corner at the origin becomes the bottom right: left is 400 -
             // 100 = 300, top is 300 - 20 = 280.
             ofRotate(180);
         },
         300, 280, 100, 20},
        {"scale",
         [] {
             ofTranslate(10, 10);
             // Scaling after the translate leaves the offset at (10, 10); the other order would
             // put the corner at (20, 30).
             ofScale(2, 3);
         },
         10, 10, 200, 60},
        {"mirror",
         [] {
             ofTranslate(500, 500);
             // The bar spans x from 500 down to 400. Its corners now run the other way round, so
             // it must be filled whichever way they turn.
             ofScale(-1, 1);
         },
         400, 500, 100, 20},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        // Keeps one case's transform from piling up on the next.
        ofPushMatrix();
        c.transform();
        ofRect(0, 0, 100, 20);
        ofPopMatrix();
        readFrame();
        const LitBox box = litBox();
        EXPECT_EQ(box.left, c.left) << c.name;
        EXPECT_EQ(box.top, c.top) << c.name;
        EXPECT_EQ(box.width(), c.width) << c.name;
        EXPECT_EQ(box.height(), c.height) << c.name;
        // As many lit pixels as the box has area, 2000 for the unscaled bar, means a solid fill
        // with no gaps.
        EXPECT_EQ(box.count, static_cast<long>(c.width) * c.height) << c.name;
    }
}

TEST_F(Transform, PopRestoresThePushedMatrix) {
    float screen[16];
    modelView(screen);
    ofPushMatrix();
    ofTranslate(10, 20, 30);
    float inner[16];
    ofPushMatrix();
    // The push copied the top matrix, so this is the translated one, which the inner pop must
    // restore.
    modelView(inner);
    ofRotate(33);
    ofScale(2, 2, 2);
    ofPopMatrix();
    float afterInner[16];
    modelView(afterInner);
    EXPECT_TRUE(sameMatrix(afterInner, inner));
    ofPopMatrix();
    float afterOuter[16];
    modelView(afterOuter);
    EXPECT_TRUE(sameMatrix(afterOuter, screen));

    // One pop too many: GL refuses it and the matrix stays as it was.
    while (glGetError() != GL_NO_ERROR) {
    }
    ofSetupScreen();
    // The pops are meant for the modelview stack, so that mode is selected first.
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 40; i++) ofPopMatrix();
    float afterExtra[16];
    modelView(afterExtra);
    EXPECT_TRUE(sameMatrix(afterExtra, screen));
    // Empties GL's error flags so that the refused pops do not show up in a later error check.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(StyleStack, PopRestoresEverySavedSetting) {
    float glColour[4];
    // Forgets earlier draws, so the count further down covers the circle alone.
    glRecorder::clearDraws();

    ofSetColor(10, 20, 30, 40);
    ofNoFill();
    ofSetCircleResolution(12);
    ofEnableSmoothing();
    ofEnableAlphaBlending();
    ofPushStyle();

    // The inner settings differ from the outer ones in each respect, so one that a pop misses
    // shows up. With no alpha given, 255 is expected below.
    ofSetColor(200, 100, 50);
    ofFill();
    ofSetCircleResolution(40);
    ofDisableSmoothing();
    ofDisableAlphaBlending();
    ofPushStyle();
    ofSetColor(1, 2, 3);
    ofNoFill();
    ofSetCircleResolution(7);
    ofEnableSmoothing();
    ofEnableAlphaBlending();
    ofPopStyle();  // back to the inner settings

    EXPECT_EQ(currentStyle.color.r, 200.0f);
    EXPECT_EQ(currentStyle.color.a, 255.0f);
    EXPECT_TRUE(ofGetFill());
    EXPECT_EQ(currentStyle.circleResolution, 40);
    EXPECT_FALSE(currentStyle.bSmoothing);
    EXPECT_FALSE(bSmoothHinted);
    EXPECT_FALSE(currentStyle.bBlending);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    ofPopStyle();  // back to the outer settings
    EXPECT_EQ(currentStyle.color.r, 10.0f);
    EXPECT_EQ(currentStyle.color.g, 20.0f);
    EXPECT_EQ(currentStyle.color.b, 30.0f);
    EXPECT_EQ(currentStyle.color.a, 40.0f);
    // GL's current colour must be back from the pop itself, as nothing has been drawn since.
    glGetFloatv(GL_CURRENT_COLOR, glColour);
    EXPECT_EQ(glColour[0], 10.0f / 255.0f);
    EXPECT_EQ(glColour[3], 40.0f / 255.0f);
    EXPECT_FALSE(ofGetFill());
    EXPECT_EQ(currentStyle.circleResolution, 12);
    EXPECT_TRUE(currentStyle.bSmoothing);
    EXPECT_TRUE(bSmoothHinted);
    EXPECT_TRUE(currentStyle.bBlending);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // What is drawn follows: a smoothed 12-corner outline.
    ofCircle(100, 100, 10);
    ASSERT_EQ(glRecorder::draws().size(), 1u);
    EXPECT_EQ(glRecorder::draws()[0].count, 12);
    EXPECT_EQ(glRecorder::draws()[0].mode, static_cast<GLenum>(GL_LINE_LOOP));
    EXPECT_TRUE(glRecorder::draws()[0].lineSmooth);

    // Nothing left to pop: nothing changes.
    EXPECT_TRUE(styleHistory.empty());
    // A pop on an empty history must leave the outer settings in force.
    ofPopStyle();
    EXPECT_EQ(currentStyle.color.a, 40.0f);
    EXPECT_FALSE(ofGetFill());
    EXPECT_EQ(currentStyle.circleResolution, 12);
}
