// The GL renderer's batch: a scene of shapes, lines, polygons, images and text drawn
// together gives the pixels of the same calls drawn one GL draw each, as the
// renderer drew them before it batched; each flush point keeps the drawing
// order (a shape after a circle, an image after a rect, text after a
// transform change, a read-back mid-frame, a renderer switch, the end of
// draw); lines and triangles stay in one draw across transforms, and GL of
// the sketch's own after ofFlush still moves them; images at their own size
// on whole pixels sample the nearest texel with the pixels of linear
// sampling.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "app/ofBaseApp.h"
#include "app/ofFrameCycle.h"
#include "gl/ofGLBatch.h"
#include "gl/ofGLRenderer.h"
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofMatrixStack.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/batchPixels.h"
#include "tests/support/callLog.h"
#include "tests/support/forwardingRenderer.h"
#include "tests/support/treeOfTransforms.h"

namespace {

using Batch = DrawTest;

// The GL renderer with every primitive drawn by a GL draw of its own, in its
// own mode, at once: the renderer as it drew before it batched.
class OneDrawEach : public ForwardingRenderer<ofGLRenderer> {
public:
    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override {
        r.drawPrimitiveUnbatched(mode, xy, count, smooth);
    }
    void fillPolygon(const double* xyz, int count, int windingMode) override {
        r.fillPolygon(xyz, count, windingMode);
        r.flush();
    }
    void drawBitmapString(const char* text, float x, float y) override {
        r.drawBitmapString(text, x, y);
        r.flush();
    }
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override {
        r.drawImage(slot, rgba, w, h, x, y, dw, dh);
        r.flush();
    }
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override {
        r.drawGlyphs(atlas, coverage, w, h, xy, uv, quadCount);
    }
};

// Many shapes of every batched kind, overlapping, in changing colours, on
// fractional positions, blended: every pixel depends on the order too.
void drawScene(ofImage& image) {
    ofEnableAlphaBlending();
    for (int i = 0; i < 600; i++) {
        const float x = static_cast<float>((i * 37) % 900) + 0.25f * static_cast<float>(i % 4);
        const float y = static_cast<float>((i * 53) % 650) + 0.3f * static_cast<float>(i % 3);
        ofSetColor((i * 7) % 256, (i * 13 + 80) % 256, (i * 29 + 160) % 256, 100 + i % 156);
        switch ((i / 10) % 10) {  // runs of ten of a kind, so that most are drawn together
            case 0: ofRect(x, y, 23.5f, 17.25f); break;
            case 1: ofTriangle(x, y, x + 30.5f, y + 4, x + 9, y + 27.75f); break;
            case 2: ofEllipse(x, y, 41, 19.5f); break;
            case 3: ofLine(x, y, x + 37, y + 11.5f); break;
            case 4:
                ofBeginShape();
                ofVertex(x, y);
                ofVertex(x + 40, y + 5);
                ofVertex(x + 10, y + 10);
                ofVertex(x + 35, y + 30);
                ofVertex(x + 2, y + 25);
                ofEndShape(true);
                break;
            case 5: image.draw(x, y, 37, 21); break;
            case 6: image.draw(static_cast<float>((i * 37) % 900), static_cast<float>((i * 53) % 650)); break;
            case 7:
                ofNoFill();
                ofRect(x, y, 23.5f, 17.25f);
                ofEllipse(x + 30, y, 41, 19.5f);
                ofFill();
                break;
            case 8:
                ofNoFill();
                ofBeginShape();
                ofVertex(x, y);
                ofVertex(x + 40, y + 5);
                ofVertex(x + 10, y + 10);
                ofEndShape(i % 2 == 0);  // strips and loops
                ofBeginShape();
                ofVertex(x, y + 30);
                ofVertex(x + 12.5f, y + 31);
                ofEndShape(true);  // a loop of two: the segment there and back
                ofFill();
                break;
            case 9: ofDrawBitmapString("text\nover shapes", x, y); break;
        }
        if (i == 180) ofEnableSmoothing();  // smoothed lines and outlines from here on
        if (i == 360) ofGetCurrentRenderer().setLineWidth(3);
    }
    ofGetCurrentRenderer().setLineWidth(1);
    ofDisableSmoothing();
    ofDisableAlphaBlending();
}

// A draw's vertices in window pixels, top row 0: as given under the pixel
// projection, or clip coordinates taken through the viewport.
std::vector<float> windowPixels(const glRecorder::DrawCall& d) {
    if (d.clip.empty()) return d.vertices;
    std::vector<float> xy;
    for (size_t i = 0; i + 3 < d.clip.size(); i += 4) {
        const float w = d.clip[i + 3];
        xy.push_back((d.clip[i] / w + 1.0f) * 0.5f * 1024.0f);
        xy.push_back(768.0f - (d.clip[i + 1] / w + 1.0f) * 0.5f * 768.0f);
    }
    return xy;
}

}  // namespace

TEST_F(Batch, SceneGivesThePixelsOfOneDrawPerShape) {
    const std::vector<unsigned char> px = gradient(37, 21);
    ofImage image;
    image.setFromPixels(px.data(), 37, 21);
    std::vector<unsigned char> frames[2];
    size_t draws[2] = {0, 0};
    OneDrawEach oneEach;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0) ofSetCurrentRenderer(&oneEach);
        clearTo(30, 60, 90);
        glRecorder::clearDraws();
        drawScene(image);
        readFrame();
        draws[pass] = glRecorder::draws().size();
        frames[pass] = frame;
        ofSetCurrentRenderer(nullptr);
    }
    EXPECT_GT(draws[0], 600u);  // one draw each (outlines two): the reference really is unbatched
    EXPECT_LT(draws[1], 100u);
    EXPECT_TRUE(frames[0] == frames[1]) << difference(frames[0], frames[1], kW) << " " << int(frames[0][0]) << " "
                                        << int(frames[1][0]) << " " << frames[0].size();
    long drawn = 0;
    for (size_t i = 0; i < frames[1].size(); i += 4) drawn += frames[1][i] != 30 ? 1 : 0;
    EXPECT_GT(drawn, 30000);
}

// Each case draws a red square, then a call that must come after it, then a
// blue square over part of both; the recorded draws keep that order, the
// middle call shows over the red and none of it over the blue.
TEST_F(Batch, FlushPointsKeepTheDrawingOrder) {
    static ofImage green;
    if (green.getWidth() == 0) {
        std::vector<unsigned char> px(std::size_t{16} * 16 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i + 1] = 255;
            px[i + 3] = 255;
        }
        green.setFromPixels(px.data(), 16, 16);
    }
    struct Case {
        const char* name;
        void (*middle)();  // green, over the red square (100..140, 100..140)
        std::vector<GLenum> modes;
    };
    const Case cases[] = {
        {"a shape after a circle",
         [] {
             ofSetColor(0, 255, 0);
             ofCircle(120, 120, 10);
         },
         {GL_TRIANGLES, GL_TRIANGLE_FAN, GL_TRIANGLES}},
        {"an image after a rect",
         [] {
             ofSetColor(255, 255, 255);
             green.draw(112, 112);
         },
         {GL_TRIANGLES, GL_TRIANGLES, GL_TRIANGLES}},
        {"a rect after a rotation",
         [] {
             ofSetColor(0, 255, 0);
             ofPushMatrix();
             ofTranslate(120, 120);
             ofRotate(45);
             ofRect(-5, -5, 10, 10);
             ofPopMatrix();
         },
         {GL_TRIANGLES}},  // transforms draw nothing: one draw, in order
        {"a rect after a matrix load",
         [] {
             ofSetColor(0, 255, 0);
             ofPushMatrix();
             ofScale(2, 2);
             ofRect(0, 0, 4, 4);  // held: kept scaled across the load
             const ofMatrix4x4 m = ofGetCurrentRenderer().getCurrentMatrix(OF_MATRIX_MODELVIEW);
             ofLoadIdentityMatrix();
             ofLoadMatrix(m.m);
             ofTranslate(55, 55);
             ofRect(0, 0, 10, 10);
             ofPopMatrix();
         },
         {GL_TRIANGLES}},
        {"text after a transform change",
         [] {
             ofSetColor(0, 255, 0);
             ofPushMatrix();
             ofTranslate(100, 0);
             ofDrawBitmapString("WWW", 16, 132);
             ofPopMatrix();
         },
         {GL_TRIANGLES, GL_TRIANGLES, GL_TRIANGLES}},
        {"lines after points",
         [] {
             ofSetColor(0, 255, 0);
             const float points[] = {110.5f, 110.5f, 111.5f, 110.5f};
             ofDrawVertexArray(points, 2, OF_PRIMITIVE_POINTS, false);
             for (int k = 0; k < 9; k++)
                 ofLine(110, 116.5f + static_cast<float>(k), 130, 116.5f + static_cast<float>(k));
         },
         {GL_TRIANGLES, GL_POINTS, GL_LINES, GL_TRIANGLES}},
        {"a rect after a translation made without a push",
         [] {
             // The red square is held when the matrix changes: it must be
             // drawn where it was asked for, not moved with what follows.
             ofTranslate(10, 10);
             ofSetColor(0, 255, 0);
             ofRect(100, 100, 20, 20);
             ofTranslate(-10, -10);
         },
         // Held across the translations in clip coordinates: one draw, the
         // pixels still each shape's where it was asked for.
         {GL_TRIANGLES}},
        {"a shape after blending changes",
         [] {
             ofEnableAlphaBlending();
             ofSetColor(0, 255, 0, 255);
             ofRect(110, 110, 20, 20);
             ofDisableAlphaBlending();
         },
         {GL_TRIANGLES, GL_TRIANGLES, GL_TRIANGLES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glRecorder::clearDraws();
        ofSetColor(255, 0, 0);
        ofRect(100, 100, 40, 40);
        c.middle();
        ofSetColor(0, 0, 255);
        ofRect(125, 125, 10, 10);
        readFrame();  // the read-back draws what is held
        std::vector<GLenum> modes;
        for (const glRecorder::DrawCall& d : glRecorder::draws()) modes.push_back(d.mode);
        EXPECT_EQ(modes, c.modes);
        long greenOverRed = 0;
        long notBlue = 0;
        for (int y = 100; y < 140; y++) {
            for (int x = 100; x < 140; x++) {
                const Rgba p = pixel(x, y);
                const bool inBlue = x >= 125 && x < 135 && y >= 125 && y < 135;
                if (inBlue && (p.r != 0 || p.g != 0 || p.b != 255)) notBlue++;
                if (!inBlue && p.r == 0 && p.g == 255 && p.b == 0) greenOverRed++;
            }
        }
        EXPECT_GT(greenOverRed, 20);
        EXPECT_EQ(notBlue, 0);
        EXPECT_EQ(pixel(101, 101).r, 255);
        clearTo(0, 0, 0);
    }
}

// A fan or a strip of more vertices than the batch holds: split over several
// draws, it is still every triangle or segment GL makes of it, once (a fan of
// N vertices is N - 2 triangles, a strip N - 1 segments, a loop N), with the
// pixels of one draw of it.
TEST_F(Batch, FansAndStripsLargerThanTheBatch) {
    const int n = 2 * ofGLBatch::kCapacity + 1234;
    std::vector<float> xy(static_cast<size_t>(n) * 2);
    struct Case {
        const char* name;
        ofPrimitiveMode mode;
        long vertices;  // what the batched draws must hold together
    } cases[] = {
        {"fan", OF_PRIMITIVE_TRIANGLE_FAN, 3L * (n - 2)},
        {"line strip", OF_PRIMITIVE_LINE_STRIP, 2L * (n - 1)},
        {"line loop", OF_PRIMITIVE_LINE_LOOP, 2L * n},
    };
    OneDrawEach oneEach;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fan: its centre, then a rim that goes round four times, moving
        // out a little each time; the strips: the same rim, a spiral whose
        // every segment shows, and whose last joins its first when closed.
        for (int i = 0; i < n; i++) {
            const bool centre = c.mode == OF_PRIMITIVE_TRIANGLE_FAN && i == 0;
            const double a = 8.0 * M_PI * i / n;
            const double r = 150.0 + 200.0 * i / n;
            xy[2 * static_cast<size_t>(i)] = centre ? 512.0f : static_cast<float>(512.0 + r * std::cos(a));
            xy[2 * static_cast<size_t>(i) + 1] = centre ? 384.0f : static_cast<float>(384.0 + r * std::sin(a));
        }
        std::vector<unsigned char> frames[2];
        long held = 0;
        size_t draws = 0;
        for (int pass = 0; pass < 2; pass++) {
            if (pass == 0) ofSetCurrentRenderer(&oneEach);
            clearTo(0, 0, 0);
            glRecorder::clearDraws();
            ofDrawVertexArray(xy.data(), n, c.mode, false);
            readFrame();
            frames[pass] = frame;
            if (pass == 1) {
                for (const glRecorder::DrawCall& d : glRecorder::draws()) held += d.count;
                draws = glRecorder::draws().size();
            }
            ofSetCurrentRenderer(nullptr);
        }
        EXPECT_GE(draws, 3u);  // really split
        EXPECT_EQ(held, c.vertices);
        EXPECT_TRUE(frames[0] == frames[1]) << difference(frames[0], frames[1], kW);
        long lit = 0;
        for (size_t i = 0; i < frames[1].size(); i += 4) lit += frames[1][i] != 0 ? 1 : 0;
        EXPECT_GT(lit, 2000);
    }
}

// Colours travel with the vertices: a colour change draws nothing, and the
// colour set last is GL's current colour after the batch is drawn.
TEST_F(Batch, ColourChangesStayInOneDrawAndTheLastColourHolds) {
    glRecorder::clearDraws();
    ofSetColor(255, 0, 0);
    ofRect(10, 10, 5, 5);
    ofSetColor(0, 128, 0, 200);
    ofRect(20, 10, 5, 5);
    EXPECT_TRUE(glRecorder::draws().empty());
    ofSetColor(1, 2, 3, 4);
    ofFlush();
    ASSERT_EQ(glRecorder::draws().size(), 1u);
    const glRecorder::DrawCall& d = glRecorder::draws()[0];
    EXPECT_EQ(d.mode, static_cast<GLenum>(GL_TRIANGLES));
    ASSERT_EQ(d.colors.size(), 12u * 4);
    EXPECT_EQ(d.colors[0], 1.0f);
    EXPECT_EQ(d.colors[1], 0.0f);
    EXPECT_EQ(d.colors[6 * 4 + 1], 128 / 255.0f);  // the float glColor4f was sent
    EXPECT_EQ(d.colors[6 * 4 + 3], 200 / 255.0f);
    // The rect's fan (0 1 2) (0 2 3), as GL splits it, in window pixels.
    const std::vector<float> rect = {10, 10, 15, 10, 15, 15, 10, 10, 15, 15, 10, 15};
    const std::vector<float> xy = windowPixels(d);
    ASSERT_GE(xy.size(), rect.size());
    for (size_t i = 0; i < rect.size(); i++) EXPECT_NEAR(xy[i], rect[i], 1e-3) << i;
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[0], 1 / 255.0f);
    EXPECT_EQ(current[3], 4 / 255.0f);
}

// A read-back in the middle of the frame sees everything drawn before it, and
// a renderer switch and the end of the frame's drawing draw what is held.
TEST_F(Batch, ReadBackRendererSwitchAndEndOfDrawDrawWhatIsHeld) {
    ofRect(10, 10, 20, 20);
    ofLine(50, 15.5f, 90, 15.5f);
    ofImage grab;
    grab.grabScreen(0, 0, 100, 40);
    EXPECT_EQ(grab.getPixels()[std::size_t{15 * 100 + 15} * 4], 255);
    EXPECT_EQ(grab.getPixels()[std::size_t{15 * 100 + 70} * 4], 255);

    ofRect(200, 10, 20, 20);
    ofSetCurrentRenderer(&ofGLRenderer::instance());  // a switch: the held rect is drawn
    glRecorder::clearDraws();
    ofFlush();
    EXPECT_TRUE(glRecorder::draws().empty());

    // The frame cycle: a listener that reads the frame sees the sketch's
    // last shape, and nothing is held when the frame is shown.
    struct Sketch : ofBaseApp {
        void draw() override { ofRect(300, 300, 10, 10); }
    } sketch;
    struct Reader : ofFrameDrawnListener {
        unsigned char px[4] = {0, 0, 0, 0};
        void frameDrawn(int /*frame*/) override { ofReadPixelsTopDown(305, 305, 1, 1, px); }
    } reader;
    ASSERT_TRUE(ofAddFrameDrawnListener(&reader));
    ofSetBackgroundAuto(false);
    ofRunDrawStep(&sketch, 10, 10, false);
    ofSetBackgroundAuto(true);
    ofRemoveFrameDrawnListener(&reader);
    EXPECT_EQ(reader.px[0], 255);
}

// At its own size on whole pixels an image samples the nearest texel, with
// the pixels that linear sampling gives there; anywhere else it samples
// linearly, as before.
TEST_F(Batch, NearestSamplingOnlyWhereItGivesTheLinearPixels) {
    struct Case {
        const char* name;
        float x, y, w, h;
        void (*transform)();
        bool nearest;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"own size, whole pixels", 100, 100, 37, 21, none, true},
        {"far corner", 987, 747, 37, 21, none, true},
        {"translated by whole pixels", 10, 20, 37, 21, [] { ofTranslate(400, 300); }, true},
        {"a hundredth of a pixel right", 100.01f, 100, 37, 21, none, false},
        {"half a pixel down", 100, 100.5f, 37, 21, none, false},
        {"stretched", 100, 100, 74, 21, none, false},
        {"flipped", 100, 100, -37, 21, none, false},
        {"rotated a quarter turn", 0, 0, 37, 21,
         [] {
             ofTranslate(500, 400);
             ofRotate(90);
         },
         false},
    };
    const std::vector<unsigned char> px = gradient(37, 21);
    // The reference: the same pixels in a texture of the test's own that
    // always samples linearly, drawn as the renderer drew images before.
    GLuint linear = 0;
    glGenTextures(1, &linear);
    glBindTexture(GL_TEXTURE_2D, linear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 37, 21, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ofImage image;
        image.setFromPixels(px.data(), 37, 21);
        std::vector<unsigned char> frames[2];
        GLint filter = 0;
        for (int pass = 0; pass < 2; pass++) {
            clearTo(30, 60, 90);
            ofEnableAlphaBlending();
            ofSetColor(255, 255, 255);
            ofPushMatrix();
            c.transform();
            if (pass == 0) {
                const float corners[8] = {c.x, c.y, c.x + c.w, c.y, c.x + c.w, c.y + c.h, c.x, c.y + c.h};
                const float texCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
                glBindTexture(GL_TEXTURE_2D, linear);
                glEnable(GL_TEXTURE_2D);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glVertexPointer(2, GL_FLOAT, 0, corners);
                glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
                glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, 0);
            } else {
                glRecorder::clearDraws();
                image.draw(c.x, c.y, c.w, c.h);
                ofFlush();
                ASSERT_EQ(glRecorder::draws().size(), 1u);
                glBindTexture(GL_TEXTURE_2D, glRecorder::draws()[0].texture);
                glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            ofPopMatrix();
            ofDisableAlphaBlending();
            readFrame();
            frames[pass] = frame;
        }
        EXPECT_EQ(filter, c.nearest ? GL_NEAREST : GL_LINEAR);
        EXPECT_TRUE(frames[0] == frames[1]) << difference(frames[0], frames[1], kW);
    }
    glDeleteTextures(1, &linear);
}

// ofDrawCircle and ofDrawEllipse: the pixels of ofCircle and ofEllipse,
// filled, outlined and smoothed, translucent and overlapping, but drawn
// together: a few draws for hundreds of circles, where ofCircle makes one
// each.
TEST_F(Batch, BatchedCirclesGiveThePixelsOfOwnDrawCircles) {
    std::vector<unsigned char> frames[2];
    size_t draws[2] = {0, 0};
    for (int pass = 0; pass < 2; pass++) {
        clearTo(10, 20, 30);
        glRecorder::clearDraws();
        ofEnableAlphaBlending();
        for (int i = 0; i < 300; i++) {
            const float x = static_cast<float>((i * 41) % 980) + 0.25f * static_cast<float>(i % 4);
            const float y = static_cast<float>((i * 67) % 720) + 0.5f * static_cast<float>(i % 2);
            ofSetColor((i * 11) % 256, (i * 5 + 90) % 256, (i * 23 + 30) % 256, 90 + i % 166);
            if (i == 100) ofNoFill();
            if (i == 200) ofEnableSmoothing();
            if (i % 3 == 2) {
                if (pass == 0) {
                    ofEllipse(x, y, 30.5f, 12.25f);
                } else {
                    ofDrawEllipse(x, y, 30.5f, 12.25f);
                }
            } else if (pass == 0) {
                ofCircle(x, y, 5.0f + static_cast<float>(i % 17));
            } else {
                ofDrawCircle(x, y, 5.0f + static_cast<float>(i % 17));
            }
        }
        ofFlush();
        ofDisableSmoothing();
        ofFill();
        ofDisableAlphaBlending();
        readFrame();
        draws[pass] = glRecorder::draws().size();
        frames[pass] = frame;
    }
    EXPECT_GT(draws[0], 200u);
    EXPECT_LT(draws[1], 10u);
    EXPECT_TRUE(frames[0] == frames[1]) << difference(frames[0], frames[1], kW);
}

// Smoothing's GL state is pushed once for a run of smoothed batches, however
// many draws the run takes (each transform draws what is held), and popped
// at the flush, or before anything that sets what it pushed: the pixels are
// those of one push and pop a draw.
TEST_F(Batch, SmoothingIsPushedOncePerRunOfSmoothedDraws) {
    std::vector<unsigned char> frames[2];
    OneDrawEach oneEach;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0) ofSetCurrentRenderer(&oneEach);
        clearTo(0, 0, 0);
        callLog::clear();
        glRecorder::record(true);
        ofEnableSmoothing();
        ofSetColor(250, 200, 90);
        for (int i = 0; i < 20; i++) {
            ofPushMatrix();
            ofTranslate(40.0f * static_cast<float>(i) + 12.5f, 100);
            ofRotate(static_cast<float>(i) * 9.0f);
            ofLine(0, 0, 30, 200);
            ofPopMatrix();
        }
        ofDisableSmoothing();
        ofEnableAlphaBlending();  // sets what smoothing pushed: popped first
        ofSetColor(90, 200, 250, 128);
        ofRect(100, 300, 400, 100);
        ofDisableAlphaBlending();
        ofFlush();
        glRecorder::record(false);
        readFrame();
        frames[pass] = frame;
        ofSetCurrentRenderer(nullptr);
        if (pass == 1) {
            long pushes = 0, pops = 0;
            for (const std::string& e : callLog::entries()) {
                pushes += e == "pushAttrib" ? 1 : 0;
                pops += e == "popAttrib" ? 1 : 0;
            }
            EXPECT_EQ(pushes, 1);
            EXPECT_EQ(pops, 1);
        }
    }
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(frames[0] == frames[1]) << difference(frames[0], frames[1], kW);
}

namespace {

// Draws the frame twice, one GL draw per shape through GL's own transform and
// then batched, and returns both frames and their draw counts.
struct TwoPasses {
    std::vector<unsigned char> frames[2];
    size_t draws[2] = {0, 0};
};

template <typename Draw, typename Read>
TwoPasses drawBothWays(const std::vector<unsigned char>& frame, Draw draw, Read read) {
    TwoPasses r;
    OneDrawEach oneEach;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0) ofSetCurrentRenderer(&oneEach);
        ofSetupScreen();  // a new frame: GL's matrices are the CPU copy's again
        ofFlush();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glRecorder::clearDraws();
        draw();
        read();
        r.draws[pass] = glRecorder::draws().size();
        r.frames[pass] = frame;
        ofSetCurrentRenderer(nullptr);
    }
    return r;
}

}  // namespace

// Shapes under pushes, pops, translations, rotations, scales and loads, the
// stack full included, give the pixels of one draw each through GL's own
// matrices, held together across every matrix change.
TEST_F(Batch, TransformsInsideOneBatchKeepTheOrderAndPixels) {
    const auto scene = [] {
        ofEnableAlphaBlending();
        for (int i = 0; i < 400; i++) {
            ofPushMatrix();
            ofTranslate(static_cast<float>((i * 37) % 900) + 0.25f * static_cast<float>(i % 4),
                        static_cast<float>((i * 53) % 650) + 0.3f * static_cast<float>(i % 3));
            ofRotate(static_cast<float>(i * 23 % 360) + 0.5f);
            if (i % 3 == 0) ofScale(1.5f, 0.75f);
            ofSetColor((i * 7) % 256, (i * 13 + 80) % 256, (i * 29 + 160) % 256, 100 + i % 156);
            switch ((i / 25) % 5) {  // runs of a kind: a mode change draws what is held
                case 0: ofRect(-10, -8, 23.5f, 17.25f); break;
                case 1: ofTriangle(0, 0, 30.5f, 4, 9, 27.75f); break;
                case 2: ofEllipse(0, 0, 41, 19.5f); break;
                case 3: ofLine(0, 0, 37, 11.5f); break;
                case 4:
                    ofNoFill();
                    ofRect(-10, -8, 23.5f, 17.25f);
                    ofFill();
                    break;
            }
            ofPopMatrix();
            if (i == 150) ofEnableSmoothing();
            if (i == 300) ofGetCurrentRenderer().setLineWidth(2);
        }
        ofGetCurrentRenderer().setLineWidth(1);
        ofDisableSmoothing();
        // A loaded matrix, then the stack full: rects, then a line that
        // draws them there.
        ofMatrix4x4 m = ofGLRenderer::instance().getCurrentMatrix(OF_MATRIX_MODELVIEW);
        m.translate(700, 500, 0);
        m.rotate(30, 0, 0, 1);
        ofPushMatrix();
        ofLoadMatrix(m.m);
        ofSetColor(250, 40, 40, 200);
        ofRect(0, 0, 60, 30);
        ofLoadIdentityMatrix();
        ofLoadMatrix(m.m);
        for (int d = ofGLRenderer::instance().getMatrixDepth(); d < ofMatrixStack::kDepth; d++) {
            ofPushMatrix();
            ofTranslate(2.5f, 1);
        }
        ofRect(0, 40, 60, 30);
        ofLine(0, 80, 90, 85);
        for (int d = ofGLRenderer::instance().getMatrixDepth(); d > 2; d--) ofPopMatrix();
        ofPopMatrix();
        ofSetColor(40, 250, 40, 200);
        ofRect(690, 500, 20, 20);  // after the pops: the frame's matrices again
        ofDisableAlphaBlending();
    };
    const TwoPasses r = drawBothWays(frame, scene, [this] { readFrame(); });
    EXPECT_GT(r.draws[0], 400u);
    EXPECT_LE(r.draws[1], 24u);  // one per run of a kind and per state change
    EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
    long lit = 0;
    for (size_t i = 0; i < r.frames[1].size(); i += 4) lit += r.frames[1][i] != 0 ? 1 : 0;
    EXPECT_GT(lit, 30000);
    EXPECT_EQ(ofGLRenderer::instance().getMatrixDepth(), 1);
}

// A recursive tree, push, rotate, line, translate and pop per branch, smoothed
// or not: the lines of a thousand branches in one draw, with the pixels of a
// draw per branch.
TEST_F(Batch, TreeOfTransformedLinesIsOneDraw) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "unsmoothed");
        const auto tree = [smooth] {
            ofEnableAlphaBlending();
            if (smooth) ofEnableSmoothing();
            ofPushMatrix();
            ofTranslate(512.25f, 740);
            drawTreeOfTransforms(0, 1023, 150);
            ofPopMatrix();
            ofDisableSmoothing();
            ofDisableAlphaBlending();
        };
        const TwoPasses r = drawBothWays(frame, tree, [this] { readFrame(); });
        EXPECT_EQ(r.draws[0], 1023u);
        EXPECT_EQ(r.draws[1], 1u);
        EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
        EXPECT_GT(litBox().count, 5000);
    }
}

// GL of the sketch's own after ofFlush: a translation of GL's matrices moves
// the shapes drawn after it, as it did when every shape went through GL's
// transform; GL that leaves the matrices alone leaves transforms batched.
TEST_F(Batch, SketchGLAfterFlushKeepsShapesWhereGLPutsThem) {
    struct Case {
        const char* name;
        void (*sketchGL)();
        void (*undo)();
        int litX, litY;    // inside the first rect, where the sketch's GL puts it
        size_t mostDraws;  // batched
    };
    const Case cases[] = {
        {"glTranslatef", [] { glTranslatef(200, 100, 0); }, [] { glTranslatef(-200, -100, 0); }, 210, 110, 20},
        {"glPushMatrix, glScalef",
         [] {
             glPushMatrix();
             glScalef(2, 2, 1);
         },
         [] { glPopMatrix(); }, 25, 25, 20},
        {"glClear of the depth buffer", [] { glClear(GL_DEPTH_BUFFER_BIT); }, [] {}, 10, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto scene = [&c] {
            ofFlush();
            c.sketchGL();
            ofSetColor(255, 255, 255);
            ofRect(0, 0, 20, 20);
            for (int i = 0; i < 10; i++) {
                ofPushMatrix();
                ofTranslate(60.0f + 30.0f * static_cast<float>(i), 40);
                ofRotate(static_cast<float>(i) * 8.0f);
                ofSetColor(40 + 20 * i, 200, 90);
                ofRect(-5, -5, 10, 10);
                ofPopMatrix();
            }
            ofFlush();
            c.undo();
        };
        const TwoPasses r = drawBothWays(frame, scene, [this] { readFrame(); });
        EXPECT_LE(r.draws[1], c.mostDraws);
        EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
        EXPECT_TRUE(lit(c.litX, c.litY));
    }
}
