// The CPU matrices against GL's own: after every sequence of operations the
// mirror's model-view and projection are bit for bit what glGetFloatv reads,
// both for ofMatrix4x4 on its own (from the identity, where Mesa multiplies
// affine matrices in short form) and for the GL renderer's stack under the
// drawing functions (from the screen projection, a general matrix).

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/ofAppGlutWindowState.h"
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofMatrix4x4.h"
#include "graphics/ofTransform.h"

namespace {

// One operation: translate, scale, rotate (degrees, axis), push, pop, load
// the identity or load kLoaded.
struct Op {
    char kind;  // 't', 's', 'r', '(', ')', 'i', 'l'
    float a, b, c, d;
};

// GL multiplies into a loaded matrix in full, which differs from the short
// product of affine matrices only in the sign of zeros: the negative zeros
// and w of this one show which product was taken.
const float kLoaded[16] = {0.8f, -0.6f, 0, -0.0f, 0.6f, 0.8f, 0, -0.0f, 0, 0, 1, -0.0f, 17.25f, -3.1f, 0.5f, -1};

std::string describe(const float* m) {
    std::string s;
    for (int i = 0; i < 16; i++) s += std::to_string(m[i]) + " ";
    return s;
}

// Bit for bit: -0 is not 0 here, and rounding one ulp apart counts.
::testing::AssertionResult sameBits(const float* gl, const float* cpu) {
    std::uint32_t a[16];
    std::uint32_t b[16];
    std::memcpy(a, gl, sizeof(a));
    std::memcpy(b, cpu, sizeof(b));
    if (std::equal(a, a + 16, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GL  " << describe(gl) << "\nCPU " << describe(cpu);
}

void readGL(GLenum which, float* out) {
    glGetFloatv(which, out);
}

const std::vector<std::vector<Op>>& sequences() {
    static const std::vector<std::vector<Op>> s = {
        {},
        {{'t', 10.5f, -3.25f, 0.0f, 0}},
        {{'r', 37.3f, 0, 0, 1}},
        {{'r', -90.0f, 0, 0, 1}, {'t', 100, 7, 0, 0}},
        {{'r', 0.001f, 0, 0, 1}, {'r', 359.99f, 0, 0, -1}},
        {{'r', 33.0f, 1, 2, 3}},  // axis not of unit length
        {{'r', 12.5f, 0, 1, 0}, {'r', 45.0f, -1, 0, 0}, {'r', 71.0f, 1, 0, 0}},
        {{'s', 2.0f, -0.5f, 1.0f, 0}, {'r', 17.0f, 0, 0, 1}, {'t', -0.1f, 0.3f, 5.0f, 0}},
        {{'r', 1e-5f, 0, 0, 0}},  // no axis: nothing happens
        {{'r', 0.0f, 0, 0, 1}, {'s', 3, 3, 3, 0}},
        {{'t', 512, 384, 0, 0},
         {'(', 0, 0, 0, 0},
         {'r', 123.456f, 0, 0, 1},
         {'s', 0.7f, 0.7f, 1, 0},
         {')', 0, 0, 0, 0},
         {'r', -33.3f, 0.2f, -0.7f, 0.1f}},
        {{'(', 0, 0, 0, 0},
         {'(', 0, 0, 0, 0},
         {'t', 1, 2, 3, 0},
         {')', 0, 0, 0, 0},
         {'r', 90, 0, 0, 1},
         {')', 0, 0, 0, 0},
         {')', 0, 0, 0, 0},
         {'t', 4, 5, 0, 0}},  // a pop too many leaves the matrix as it is
        {{'l', 0, 0, 0, 0}, {'r', 30.5f, 0, 0, 1}, {'t', 3.3f, 4.1f, 0, 0}, {'s', 2, 0.25f, 1, 0}},
        {{'t', 5, 5, 0, 0},
         {'i', 0, 0, 0, 0},
         {'r', 45.1f, 0, 0, 1},
         {'l', 0, 0, 0, 0},
         {'(', 0, 0, 0, 0},
         {'r', 10, 1, 1, 0},
         {')', 0, 0, 0, 0},
         {'i', 0, 0, 0, 0},
         {'r', 19.9f, 0, 0, 1}},
    };
    return s;
}

class MatrixMirror : public ::testing::Test {
protected:
    void TearDown() override {
        while (glGetError() != GL_NO_ERROR) {
        }  // the pop too many's stack underflow, on purpose
        windowW = 1024;
        windowH = 768;
        glMatrixMode(GL_MODELVIEW);
        ofSetupScreen();
    }
};

}  // namespace

TEST_F(MatrixMirror, SingleMatricesFromTheIdentityMatchGL) {
    for (std::size_t n = 0; n < sequences().size(); n++) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        ofMatrix4x4 cpu;
        for (const Op& op : sequences()[n]) {
            if (op.kind == 't') {
                glTranslatef(op.a, op.b, op.c);
                cpu.translate(op.a, op.b, op.c);
            } else if (op.kind == 's') {
                glScalef(op.a, op.b, op.c);
                cpu.scale(op.a, op.b, op.c);
            } else if (op.kind == 'r') {
                glRotatef(op.a, op.b, op.c, op.d);
                cpu.rotate(op.a, op.b, op.c, op.d);
            } else if (op.kind == 'i') {
                glLoadIdentity();
                cpu.makeIdentity();
            } else if (op.kind == 'l') {
                glLoadMatrixf(kLoaded);
                cpu.load(kLoaded);
            }
        }
        float gl[16];
        readGL(GL_MODELVIEW_MATRIX, gl);
        EXPECT_TRUE(sameBits(gl, cpu.m)) << "sequence " << n;
    }
}

TEST_F(MatrixMirror, ScreenProjectionMatchesGLAtEverySize) {
    const int sizes[][2] = {{1024, 768}, {640, 480}, {1, 1}, {0, 0}, {1920, 1080}, {333, 777}, {4096, 17}};
    for (const auto& size : sizes) {
        windowW = size[0];
        windowH = size[1];
        ofSetupScreen();
        const ofBaseRenderer& r = ofGetCurrentRenderer();
        float gl[16];
        readGL(GL_PROJECTION_MATRIX, gl);
        EXPECT_TRUE(sameBits(gl, r.getCurrentMatrix(OF_MATRIX_PROJECTION).m)) << size[0] << "x" << size[1];
        readGL(GL_MODELVIEW_MATRIX, gl);
        EXPECT_TRUE(sameBits(gl, r.getCurrentMatrix(OF_MATRIX_MODELVIEW).m)) << size[0] << "x" << size[1];
    }
}

TEST_F(MatrixMirror, DrawingTransformsAndTheStackMatchGL) {
    windowW = 1024;
    windowH = 768;
    ofBaseRenderer& r = ofGetCurrentRenderer();
    for (std::size_t n = 0; n < sequences().size(); n++) {
        ofSetupScreen();
        for (const Op& op : sequences()[n]) {
            if (op.kind == 't') {
                ofTranslate(op.a, op.b, op.c);
            } else if (op.kind == 's') {
                ofScale(op.a, op.b, op.c);
            } else if (op.kind == 'r') {
                r.rotate(op.a, op.b, op.c, op.d);  // ofRotate turns about z only
            } else if (op.kind == '(') {
                ofPushMatrix();
            } else if (op.kind == ')') {
                ofPopMatrix();
            } else if (op.kind == 'i') {
                ofLoadIdentityMatrix();
            } else {
                ofLoadMatrix(kLoaded);
            }
            float gl[16];
            readGL(GL_MODELVIEW_MATRIX, gl);
            ASSERT_TRUE(sameBits(gl, r.getCurrentMatrix(OF_MATRIX_MODELVIEW).m)) << "sequence " << n;
        }
        float gl[16];
        readGL(GL_PROJECTION_MATRIX, gl);
        EXPECT_TRUE(sameBits(gl, r.getCurrentMatrix(OF_MATRIX_PROJECTION).m)) << "sequence " << n;
    }
}
