// The tile renderer in the real GL window, as one tile the size of the frame:
// shapes placed on the CPU land where GL puts them (to the snap of a
// subpixel), under every winding rule, shapes GL must clip go GL's own way,
// and GL's matrices and viewport are back as the sketch left them after it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "graphics/ofTileRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class TileRenderer : public DrawTest {
protected:
    // The frame drawn by draw() through the GL renderer, then through a
    // tile renderer whose one tile is the frame; the two read-backs.
    void drawBothWays(const std::function<void()>& draw) {
        draw();
        readFrame();
        direct = frame;

        clearTo(0, 0, 0);
        ofBaseRenderer& gl = ofGetCurrentRenderer();
        ofTileRenderer tiles(gl);
        tiles.setTile(kW, kH, 1, 0, 0, kW, kH, kH, false);
        ofSetCurrentRenderer(&tiles);
        tiles.viewport(kW, kH);
        ofSetupScreen();
        draw();
        ofFlush();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLfloat modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        restored = viewport[0] == 0 && viewport[1] == 0 && viewport[2] == kW && viewport[3] == kH;
        for (int i = 0; i < 16; i++) {
            restored = restored && modelview[i] == tiles.getCurrentMatrix(OF_MATRIX_MODELVIEW).m[i];
        }
        ofSetCurrentRenderer(&gl);
        readFrame();
    }

    long litDirect() const { return countLit(direct); }
    long litTiled() const { return countLit(frame); }
    long differing() const {
        long n = 0;
        for (size_t i = 0; i < frame.size(); i += 4) {
            n += frame[i] != direct[i] || frame[i + 1] != direct[i + 1] || frame[i + 2] != direct[i + 2];
        }
        return n;
    }

    std::vector<unsigned char> direct;
    bool restored = false;

private:
    static long countLit(const std::vector<unsigned char>& pixels) {
        long n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) n += pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0;
        return n;
    }
};

// A five-pointed star in one stroke, its middle wound twice, turning the way
// the sign gives.
void star(float cx, float cy, float r, int turn) {
    ofBeginShape();
    for (int i = 0; i < 5; i++) {
        const double a = -kPi / 2 + turn * i * 4.0 * kPi / 5.0;
        ofVertex(cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a)));
    }
    ofEndShape(true);
}

}  // namespace

TEST_F(TileRenderer, PolygonsKeepEveryWindingRule) {
    // The tile's window pixels have y upward: the outline is turned round so
    // that the rules that count signs (positive, negative) still fill.
    for (int rule : {OF_POLY_WINDING_ODD, OF_POLY_WINDING_NONZERO, OF_POLY_WINDING_POSITIVE, OF_POLY_WINDING_NEGATIVE,
                     OF_POLY_WINDING_ABS_GEQ_TWO}) {
        for (int turn : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "rule " << rule << ", turn " << turn);
            currentStyle.windingMode = rule;
            clearTo(0, 0, 0);
            drawBothWays([turn] {
                ofPushMatrix();
                ofTranslate(512.0f, 384.0f, 0.0f);
                ofRotate(17.0f);
                star(0.0f, 0.0f, 300.0f, turn);
                ofPopMatrix();
            });
            EXPECT_TRUE(restored);
            // The same region, but for edge pixels a snap apart.
            EXPECT_NEAR(litTiled(), litDirect(), 40);
            EXPECT_LE(differing(), 40);
        }
    }
    currentStyle.windingMode = OF_POLY_WINDING_ODD;
}

TEST_F(TileRenderer, ShapesLandWhereGLPutsThem) {
    drawBothWays([] {
        for (int i = 0; i < 40; i++) {
            ofPushMatrix();
            ofTranslate(512.0f + 300.0f * std::cos(i * 0.7f), 384.0f + 250.0f * std::sin(i * 1.3f), 0.0f);
            ofRotate(9.0f * static_cast<float>(i));
            ofCircle(0.0f, 0.0f, 7.0f + i % 5);
            ofRect(20.0f, 0.0f, 13.3f, 5.7f);
            ofLine(-30.0f, 0.0f, -12.0f, 9.5f);
            ofPopMatrix();
        }
        // The last call a shape: GL is still in the tile's pixels until the
        // frame's flush puts the sketch's matrices back.
        ofCircle(100.0f, 100.0f, 30.0f);
    });
    EXPECT_TRUE(restored);
    EXPECT_GT(litDirect(), 10000);
    EXPECT_LE(differing(), 60) << "of " << litDirect() << " lit pixels";
}

TEST_F(TileRenderer, ShapesGLMustClipGoGLsOwnWay) {
    // Tipped back about x past the eye: part of the rectangle is behind the
    // camera, which only GL's clipping draws right; it is drawn as GL draws it.
    drawBothWays([] {
        ofPushMatrix();
        ofTranslate(512.0f, 384.0f, 0.0f);
        ofGetCurrentRenderer().rotate(80.0f, 1.0f, 0.0f, 0.0f);
        ofRect(-200.0f, -2000.0f, 400.0f, 4000.0f);
        ofPopMatrix();
    });
    EXPECT_TRUE(restored);
    EXPECT_GT(litDirect(), 1000);
    EXPECT_EQ(differing(), 0);
}
