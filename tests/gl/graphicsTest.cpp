// Graphics state: drawing colour, background colour and clearing, and the
// screen projection that makes drawing units window pixels.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "app/ofAppGlutWindowState.h"
#include "graphics/ofGraphics.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"

namespace {

void currentColor(float out[4]) {
    glGetFloatv(GL_CURRENT_COLOR, out);
}

class Graphics : public testing::Test {
protected:
    // ofSetupScreen works from windowW and windowH, and the collapsed-window test leaves them at
    // zero, so each test sets them again.
    void SetUp() override {
        windowW = 1024;
        windowH = 768;
        callLog::clear();
    }
    void TearDown() override {
        glRecorder::record(false);
        // Done here and not at the end of the background test, so that a failed assertion cannot
        // leave auto-clear off for later tests.
        bBakgroundAuto = true;
    }
};

}  // namespace

TEST_F(Graphics, SetColorClampsAndReachesGL) {
    // 300 is cut to 255 and -5 raised to 0. The style keeps components as 0 to 255 floats, while
    // GL gets them divided by 255.
    ofSetColor(300, -5, 128, 255);
    float c[4];
    currentColor(c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 128.0f / 255.0f);
    EXPECT_EQ(c[3], 1.0f);
    EXPECT_EQ(currentStyle.color.r, 255.0f);
    EXPECT_EQ(currentStyle.color.g, 0.0f);
    EXPECT_EQ(currentStyle.color.b, 128.0f);
    EXPECT_EQ(currentStyle.color.a, 255.0f);

    // Alpha is set to 0 first, so the three-argument call passes only if it really puts alpha back
    // to 255.
    ofSetColor(10, 20, 30, 0);
    ofSetColor(10, 20, 30);
    currentColor(c);
    EXPECT_FLOAT_EQ(c[0], 10.0f / 255.0f);
    EXPECT_EQ(c[3], 1.0f);
    EXPECT_EQ(currentStyle.color.a, 255.0f);
    EXPECT_EQ(currentStyle.color.b, 30.0f);
}

TEST_F(Graphics, StyleColorGivesBackEveryComponentExactly) {
    for (int v = 0; v <= 255; v++) {
        ofSetColor(v, v, v, v);
        // The comparison is exact, so a style that came back from v / 255 with a rounding error
        // would fail for some v.
        ASSERT_EQ(currentStyle.color.r, static_cast<float>(v));
        ASSERT_EQ(currentStyle.color.a, static_cast<float>(v));
    }
}

TEST_F(Graphics, BackgroundStoresUnclampedAndClearsOnlyWithoutAutoClear) {
    glRecorder::record(true);
    ofBackground(300, 0, -51);
    // Unlike the drawing colour, the background is stored without clamping: 300/255 is about 1.176
    // and -51/255 is -0.2.
    EXPECT_EQ(bgColor[0], 300.0f / 255.0f);
    EXPECT_NEAR(bgColor[0], 1.176f, 1e-3);
    EXPECT_EQ(bgColor[2], -0.2f);
    EXPECT_EQ(bgColor[3], 1.0f);
    EXPECT_EQ(callLog::joined(), "");  // auto-clear on: no GL call

    // Without auto-clear no frame would pick the colour up later, so ofBackground has to set GL's
    // clear colour and clear at once.
    bBakgroundAuto = false;
    ofBackground(51, 102, 0);
    EXPECT_EQ(callLog::joined(), "clear");
    float clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.2f);
    EXPECT_FLOAT_EQ(clear[1], 0.4f);
    EXPECT_EQ(clear[3], 1.0f);
    // The background outlives the test, so it goes back to black for the tests that follow.
    ofBackground(0, 0, 0);
}

TEST_F(Graphics, SetupScreenMapsDrawingUnitsToPixels) {
    // Both gluProject and the pixel reads depend on the viewport, so it is set to match windowW
    // and windowH.
    glViewport(0, 0, 1024, 768);
    ofSetupScreen();
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Modelview must be left current, or the transforms a sketch makes next would land in the
    // projection matrix.
    EXPECT_EQ(mode, GL_MODELVIEW);

    double model[16], proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    // Window coordinates have their origin bottom-left; drawing units top-left.
    const struct {
        // x, y are drawing units and wx, wy the expected window position. Only y flips: wy = 768 -
        // y, so 50 becomes 718.
        double x, y, wx, wy;
    } cases[] = {{0, 0, 0, 768}, {512, 384, 512, 384}, {1024, 768, 1024, 0}, {100, 50, 100, 718}};
    for (const auto& c : cases) {
        double wx, wy, wz;
        ASSERT_TRUE(gluProject(c.x, c.y, 0.0, model, proj, view, &wx, &wy, &wz));
        EXPECT_NEAR(wx, c.wx, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(wy, c.wy, 1e-3) << c.x << "," << c.y;
    }

    // And real pixels: unit squares at two corners light exactly those pixels.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    // Two quads of one unit each, at the top-left and bottom-right corners. A projection off by
    // one pixel would miss them or light a neighbour.
    const float squares[] = {0, 0, 1, 0, 1, 1, 0, 1, 1023, 767, 1024, 767, 1024, 768, 1023, 768};
    glVertexPointer(2, GL_FLOAT, 0, squares);
    glDrawArrays(GL_QUADS, 0, 8);
    unsigned char px[4];
    // glReadPixels counts rows from the bottom, so the top-left square is read at (0, 767) and the
    // bottom-right one at (1023, 0). The two neighbours of each must stay black.
    const struct {
        int x, y;
        unsigned char expected;
    } pixels[] = {{0, 767, 255}, {1, 767, 0}, {0, 766, 0}, {1023, 0, 255}, {1022, 0, 0}, {1023, 1, 0}};
    for (const auto& p : pixels) {
        glReadPixels(p.x, p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], p.expected) << p.x << "," << p.y;
    }
}

// A 60 degree vertical field of view, and the eye at the distance where the
// window's height fills it: 384 / tan(30 degrees) for a 768-pixel window.
TEST_F(Graphics, SetupScreenEyeDistanceMatchesSixtyDegrees) {
    ofSetupScreen();
    // GL returns matrices column by column: model[14] is the z translation, proj[0] the x scale
    // and proj[5] the y scale.
    float model[16], proj[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    // The eye sits at z = dist; the look-at translation carries it.
    EXPECT_NEAR(-model[14], 665.1075f, 1e-3f);
    // 1 / tan(30 degrees) is 1.73205, so the distance is 384 * 1.73205 = 665.1075. The y scale is
    // the same 1.73205, and the x scale is 0.75 times that, about 1.299.
    EXPECT_NEAR(-model[14], 384.0 / std::tan(M_PI / 6.0), 1e-3);
    EXPECT_NEAR(proj[5], 1.0 / std::tan(M_PI / 6.0), 1e-5);  // cot(fovy / 2)
    EXPECT_NEAR(proj[0], proj[5] * 768.0 / 1024.0, 1e-5);    // aspect of the window
}

TEST_F(Graphics, SetupScreenOfCollapsedWindowStaysFinite) {
    // A zero height would make the aspect ratio w / 0 and the eye distance 0, and 0 by 0 would
    // give NaN, so each collapsed side is tried alone and then both together.
    for (auto size : {std::make_pair(1024, 0), std::make_pair(0, 768), std::make_pair(0, 0)}) {
        windowW = size.first;
        windowH = size.second;
        // glGetError hands back stored errors one at a time. Draining them first means the check
        // below sees only what ofSetupScreen raised.
        while (glGetError() != GL_NO_ERROR) {
        }
        ofSetupScreen();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        float proj[16], model[16];
        glGetFloatv(GL_PROJECTION_MATRIX, proj);
        glGetFloatv(GL_MODELVIEW_MATRIX, model);
        for (int i = 0; i < 16; i++) {
            // Checked apart from glGetError, since GL takes infinite or NaN matrix entries without
            // raising an error.
            ASSERT_TRUE(std::isfinite(proj[i])) << size.first << "x" << size.second;
            ASSERT_TRUE(std::isfinite(model[i])) << size.first << "x" << size.second;
        }
    }
}
