// The GLSL renderer's batch across matrix changes: shapes, images and text
// under pushes, pops, translations, rotations, scales and loads give the
// pixels of one draw per call, in a few draws (a tree of transforms in one,
// more only when the matrix palette fills); under a sketch's shader, which
// reads one matrix, each matrix change still draws what is held. Draws are
// counted by wrapping glDrawArrays at link time.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "glsl/ofGLSLBatch.h"
#include "glsl/ofGLSLPrograms.h"
#include "glsl/ofGLSLRenderer.h"
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofMatrixStack.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShader.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"
#include "tests/support/batchPixels.h"
#include "tests/support/forwardingRenderer.h"
#include "tests/support/treeOfTransforms.h"

namespace {

long drawCount = 0;

}  // namespace

extern "C" {
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    drawCount++;
    __real_glDrawArrays(mode, first, count);
}
}

namespace {

// The GLSL renderer drawing what each call gave at once: one draw per call,
// each under the one matrix current at that call.
class OneDrawEach : public ForwardingRenderer<ofGLSLRenderer> {
public:
    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override {
        r.drawPrimitive(mode, xy, count, smooth);
        r.flush();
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
        r.flush();
    }
    bool buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                     const char* fragOrigin, std::string* error) override {
        return r.buildShader(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
    }
    void releaseShader(ofShaderSlot& slot) override { r.releaseShader(slot); }
    void useShader(const ofShaderSlot* slot) override { r.useShader(slot); }
    void flush() override { r.flush(); }
};

long litCount(const std::vector<unsigned char>& px) {
    long n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) n += px[i] != 0 || px[i + 1] != 0 || px[i + 2] != 0 ? 1 : 0;
    return n;
}

int paletteSize() {
    const int limit = ofGLSLPaletteLimit();
    return limit < ofGLSLBatch::kPaletteCapacity ? limit : ofGLSLBatch::kPaletteCapacity;
}

struct TwoPasses {
    long draws[2];
    std::vector<unsigned char> frames[2];
};

class BatchPalette : public DrawTest {
protected:
    // The scene drawn once a draw per call, once batched, each on a cleared
    // frame: the draws and frames of both.
    template <typename Draw>
    TwoPasses drawBothWays(Draw draw) {
        TwoPasses out{};
        OneDrawEach oneEach;
        ofBaseRenderer* const glsl = &ofGetCurrentRenderer();  // the window's
        for (int pass = 0; pass < 2; pass++) {
            if (pass == 0) {
                ofSetCurrentRenderer(&oneEach);
            } else {
                ofSetCurrentRenderer(glsl);
            }
            ofSetupScreen();
            ofFlush();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawCount = 0;
            draw();
            ofFlush();
            out.draws[pass] = drawCount;
            readFrame();
            out.frames[pass] = frame;
        }
        ofSetCurrentRenderer(glsl);
        return out;
    }
};

}  // namespace

// Every batched kind under every matrix call, the stack full included, in
// runs of a kind, blended, smoothed and wide part of the way: the pixels of
// a draw per call, in a draw per run.
TEST_F(BatchPalette, TransformsInsideOneBatchKeepTheOrderAndPixels) {
    const std::vector<unsigned char> px = gradient(12, 9);
    ofImage image;
    image.setFromPixels(px.data(), 12, 9);
    const auto scene = [&image] {
        ofEnableAlphaBlending();
        for (int i = 0; i < 420; i++) {
            ofPushMatrix();
            ofTranslate(static_cast<float>((i * 37) % 900) + 0.25f * static_cast<float>(i % 4),
                        static_cast<float>((i * 53) % 650) + 0.3f * static_cast<float>(i % 3));
            ofRotate(static_cast<float>(i * 23 % 360) + 0.5f);
            if (i % 3 == 0) ofScale(1.5f, 0.75f);
            ofSetColor((i * 7) % 256, (i * 13 + 80) % 256, (i * 29 + 160) % 256, 100 + i % 156);
            switch ((i / 30) % 7) {  // runs of a kind: a change of kind draws what is held
                case 0: ofRect(-10, -8, 23.5f, 17.25f); break;
                case 1: ofTriangle(0, 0, 30.5f, 4, 9, 27.75f); break;
                case 2: ofEllipse(0, 0, 41, 19.5f); break;
                case 3: ofLine(0, 0, 37, 11.5f); break;
                case 4:
                    ofNoFill();
                    ofRect(-10, -8, 23.5f, 17.25f);
                    ofFill();
                    break;
                case 5: image.draw(-6, -4, 31, 22.5f); break;
                case 6:
                    ofBeginShape();  // concave: tessellated into triangles
                    ofVertex(0, 0);
                    ofVertex(40, 5);
                    ofVertex(10, 10);
                    ofVertex(35, 30);
                    ofVertex(2, 25);
                    ofEndShape(true);
                    break;
            }
            ofPopMatrix();
            if (i == 150) ofEnableSmoothing();
            if (i == 300) ofGetCurrentRenderer().setLineWidth(2);
        }
        ofGetCurrentRenderer().setLineWidth(1);
        ofDisableSmoothing();
        // Text in window pixels between transformed shapes.
        ofPushMatrix();
        ofTranslate(100, 600);
        ofRotate(10);
        ofSetColor(255, 255, 0);
        ofRect(0, 0, 50, 20);
        ofDrawBitmapString("held", 5, 12);
        ofRect(60, 0, 50, 20);
        ofPopMatrix();
        // A loaded matrix, then the stack full, then back.
        ofMatrix4x4 m = ofGLSLRenderer::instance().getCurrentMatrix(OF_MATRIX_MODELVIEW);
        m.translate(700, 500, 0);
        m.rotate(30, 0, 0, 1);
        ofPushMatrix();
        ofLoadMatrix(m.m);
        ofSetColor(250, 40, 40, 200);
        ofRect(0, 0, 60, 30);
        ofLoadIdentityMatrix();
        ofRect(10, 10, 5, 5);
        ofLoadMatrix(m.m);
        for (int d = 2; d < ofMatrixStack::kDepth; d++) {  // the frame's and the push above
            ofPushMatrix();
            ofTranslate(2.5f, 1);
        }
        ofRect(0, 40, 60, 30);
        ofLine(0, 80, 90, 85);
        for (int d = ofMatrixStack::kDepth; d > 2; d--) ofPopMatrix();
        ofPopMatrix();
        ofSetColor(40, 250, 40, 200);
        ofRect(690, 500, 20, 20);
        ofDisableAlphaBlending();
    };
    const TwoPasses r = drawBothWays(scene);
    EXPECT_GT(r.draws[0], 420);
    EXPECT_LE(r.draws[1], 30);  // one per run of a kind and per state change
    EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
    EXPECT_GT(litCount(r.frames[1]), 30000);
}

// A recursive tree, push, rotate, line, translate and pop per branch: a
// thousand branches in one draw, smoothed or not; a tree of more branches
// than the palette holds in a draw per palette's worth.
TEST_F(BatchPalette, TreeOfTransformsIsOneDrawPerPalette) {
    struct Case {
        int branches;
        bool smooth;
    };
    const int size = paletteSize();
    ASSERT_GE(size, 1023) << "llvmpipe's vertex shaders take 4096 vectors of uniforms";
    for (const Case c : {Case{1023, false}, Case{1023, true}, Case{4095, false}}) {
        SCOPED_TRACE(testing::Message() << c.branches << (c.smooth ? " smoothed" : ""));
        const auto tree = [c] {
            ofEnableAlphaBlending();
            if (c.smooth) ofEnableSmoothing();
            ofPushMatrix();
            ofTranslate(512.25f, 740);
            drawTreeOfTransforms(0, c.branches, 150);
            ofPopMatrix();
            ofDisableSmoothing();
            ofDisableAlphaBlending();
        };
        const TwoPasses r = drawBothWays(tree);
        EXPECT_EQ(r.draws[0], c.branches);
        EXPECT_EQ(r.draws[1], (c.branches + size - 1) / size);  // each branch's line its own matrix
        EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
        EXPECT_GT(litCount(r.frames[1]), 5000);
    }
}

// A sketch's shader takes one modelViewProjectionMatrix: what it would draw
// is drawn at each matrix change, where it lands under the matrix of its call.
TEST_F(BatchPalette, SketchShaderDrawsAtEachMatrixChange) {
    const char* vert =
        "#version 330\nin vec4 position;\nin vec4 color;\nuniform mat4 modelViewProjectionMatrix;\n"
        "out vec4 c;\nvoid main() { c = color; gl_Position = modelViewProjectionMatrix * position; }\n";
    const char* frag = "#version 330\nin vec4 c;\nout vec4 o;\nvoid main() { o = c.bgra; }\n";
    ofShader shader;
    ASSERT_TRUE(shader.setupShaderFromSource(vert, frag));
    const auto scene = [&shader] {
        shader.begin();
        for (int i = 0; i < 12; i++) {
            ofPushMatrix();
            ofTranslate(40.0f + 70.0f * static_cast<float>(i), 300);
            ofRotate(static_cast<float>(i) * 9.0f);
            ofSetColor(40 + 15 * i, 200, 90);
            ofRect(-20, -20, 40, 40);
            ofPopMatrix();
        }
        shader.end();
    };
    const TwoPasses r = drawBothWays(scene);
    EXPECT_EQ(r.draws[0], 12);
    EXPECT_EQ(r.draws[1], 12);
    EXPECT_TRUE(r.frames[0] == r.frames[1]) << difference(r.frames[0], r.frames[1], kW);
    EXPECT_GT(litCount(r.frames[1]), 12 * 1500);
}
