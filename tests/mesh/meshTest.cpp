// Meshes and 3D shapes in the real GL window: every mode draws what the same
// triangles drawn as plain 2D shapes draw, indices pick the same pixels as
// the vertices in order, an index out of range draws nothing and says so
// once, the depth test hides the farther shape whatever the order, and a
// kept (GPU) mesh draws what a plain one does, before and after it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/of3dGraphics.h"
#include "graphics/ofMesh.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "graphics/ofVboMesh.h"
#include "tests/gl/drawFixture.h"

namespace {

class MeshTest : public DrawTest {
protected:
    std::vector<unsigned char> drawn(void (*draw)()) {
        clearTo(0, 0, 0);
        draw();
        readFrame();
        return frame;
    }
    void TearDown() override {
        ofDisableDepthTest();
        DrawTest::TearDown();
    }
};

ofMesh square(ofPrimitiveMode mode) {
    ofMesh m;
    m.setMode(mode);
    return m;
}

long differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) n++;
    }
    return n;
}

}  // namespace

// Each mode against the same geometry drawn by the 2D vertex-array path.
TEST_F(MeshTest, ModesDrawWhatTheVertexArrayDraws) {
    const float xy[] = {100, 100, 300, 120, 120, 300, 320, 330, 500, 140, 520, 360};
    struct Case {
        ofPrimitiveMode mode;
        const char* name;
    };
    for (const Case c : {Case{OF_PRIMITIVE_TRIANGLES, "triangles"}, Case{OF_PRIMITIVE_TRIANGLE_STRIP, "strip"},
                         Case{OF_PRIMITIVE_TRIANGLE_FAN, "fan"}, Case{OF_PRIMITIVE_LINES, "lines"},
                         Case{OF_PRIMITIVE_LINE_STRIP, "line strip"}, Case{OF_PRIMITIVE_LINE_LOOP, "loop"},
                         Case{OF_PRIMITIVE_POINTS, "points"}}) {
        SCOPED_TRACE(c.name);
        clearTo(0, 0, 0);
        ofDrawVertexArray(xy, 6, c.mode, false);
        readFrame();
        const std::vector<unsigned char> plain = frame;

        ofMesh m = square(c.mode);
        for (size_t i = 0; i < 6; i++) m.addVertex(ofVec3f(xy[2 * i], xy[2 * i + 1], 0));
        clearTo(0, 0, 0);
        m.draw();
        readFrame();
        EXPECT_GT(litBox().count, 0);
        EXPECT_EQ(differing(plain, frame), 0);
    }
}

TEST_F(MeshTest, IndicesPickTheVerticesInTheirOrder) {
    // Four corners used by two indexed triangles, against six vertices in order.
    const ofVec3f corners[4] = {{200, 200, 0}, {600, 220, 0}, {580, 560, 0}, {210, 540, 0}};
    ofMesh indexed;
    for (const ofVec3f& c : corners) indexed.addVertex(c);
    indexed.addTriangle(0, 1, 2);
    indexed.addTriangle(0, 2, 3);
    ofMesh inOrder;
    for (int i : {0, 1, 2, 0, 2, 3}) inOrder.addVertex(corners[i]);

    clearTo(0, 0, 0);
    indexed.draw();
    readFrame();
    const std::vector<unsigned char> a = frame;
    clearTo(0, 0, 0);
    inOrder.draw();
    readFrame();
    EXPECT_GT(litBox().count, 100000);
    EXPECT_EQ(differing(a, frame), 0);
}

TEST_F(MeshTest, PerVertexColoursAreDrawn) {
    ofMesh m;
    for (const ofVec3f& v : {ofVec3f(100, 100), ofVec3f(400, 100), ofVec3f(100, 400)}) {
        m.addVertex(v);
        m.addColor(ofColor(255, 0, 0));
    }
    ofSetColor(0, 255, 0);
    clearTo(0, 0, 0);
    m.draw();
    readFrame();
    const Rgba inside = pixel(150, 150);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    // The current colour is what it was: the next plain shape is green.
    clearTo(0, 0, 0);
    ofRect(10, 10, 20, 20);
    readFrame();
    EXPECT_EQ(pixel(15, 15).g, 255);
}

TEST_F(MeshTest, AnIndexOutOfRangeIsRefusedOnceAndNothingIsDrawn) {
    ofMesh m;
    for (const ofVec3f& v : {ofVec3f(100, 100), ofVec3f(400, 100), ofVec3f(100, 400)}) m.addVertex(v);
    m.addTriangle(0, 1, 3);
    testing::internal::CaptureStdout();
    clearTo(0, 0, 0);
    m.draw();
    m.draw();
    readFrame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(litBox().count, 0);
    EXPECT_EQ(out, "OF_ERROR: ofMesh: an index is past the last of its 3 vertices; the mesh is not drawn\n");
    // Mended, it draws.
    m.addVertex(ofVec3f(400, 400));
    clearTo(0, 0, 0);
    m.draw();
    readFrame();
    EXPECT_GT(litBox().count, 0);
}

TEST_F(MeshTest, TheDepthTestHidesTheFartherShapeWhateverTheOrder) {
    // Under the pixel projection, larger z is nearer the eye.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        clearTo(0, 0, 0);
        ofEnableDepthTest();
        for (int k = 0; k < 2; k++) {
            const bool nearNow = (k == 0) == nearFirst;
            ofSetColor(nearNow ? 255 : 0, 0, nearNow ? 0 : 255);
            ofDrawBox(512, 384, nearNow ? 50.0f : -50.0f, 200);
        }
        ofDisableDepthTest();
        readFrame();
        const Rgba centre = pixel(512, 384);
        EXPECT_EQ(centre.r, 255);
        EXPECT_EQ(centre.b, 0);
    }
    // Without it, the last drawn wins.
    clearTo(0, 0, 0);
    ofSetColor(255, 0, 0);
    ofDrawBox(512, 384, 50, 200);
    ofSetColor(0, 0, 255);
    ofDrawBox(512, 384, -50, 200);
    readFrame();
    EXPECT_EQ(pixel(512, 384).b, 255);
}

TEST_F(MeshTest, UnlitShapesCoverTheirOutline) {
    // The pixel projection's eye stands d = 384 / tan 30 degrees from z = 0:
    // a face at z = 100 shows d / (d - 100) times larger, a sphere's rim
    // d / sqrt(d^2 - r^2) times.
    const double d = 384.0 / 0.57735027;
    struct Case {
        const char* name;
        void (*draw)();
        double halfWidth;  // about the centre (512, 384), seen head on
    };
    const Case cases[] = {
        {"box", [] { ofDrawBox(512, 384, 0, 200); }, 100 * d / (d - 100)},
        {"plane", [] { ofDrawPlane(512, 384, 0, 200, 200); }, 100},
        {"sphere", [] { ofDrawSphere(512, 384, 0, 100); }, 100 * d / std::sqrt(d * d - 100 * 100)},
        {"cylinder", [] { ofDrawCylinder(512, 384, 0, 100, 150); }, 100 * d / std::sqrt(d * d - 100 * 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTo(0, 0, 0);
        c.draw();
        readFrame();
        const LitBox box = litBox();
        EXPECT_TRUE(lit(512, 384));
        // A sphere or cylinder of 20 corners falls a little inside its circle.
        EXPECT_NEAR(box.width(), 2 * c.halfWidth, 4);
        EXPECT_NEAR((box.left + box.right) / 2.0, 512, 1);
        EXPECT_FALSE(lit(512 - static_cast<int>(c.halfWidth) - 3, 384));
    }
    // Outlined: the wireframe leaves the faces' insides dark.
    ofNoFill();
    clearTo(0, 0, 0);
    ofDrawPlane(512, 384, 0, 200, 200);
    readFrame();
    ofFill();
    EXPECT_FALSE(lit(480, 420));
    EXPECT_GT(litBox().count, 600);
}

TEST_F(MeshTest, AKeptMeshDrawsAsAPlainOneBeforeAndAfterItChanges) {
    ofMesh plain;
    ofVboMesh kept;
    for (ofMesh* m : {&plain, static_cast<ofMesh*>(&kept)}) {
        for (const ofVec3f& v : {ofVec3f(100, 100), ofVec3f(500, 150), ofVec3f(200, 600)}) m->addVertex(v);
    }
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round == 0 ? "as made" : "after setVertex");
        clearTo(0, 0, 0);
        plain.draw();
        readFrame();
        const std::vector<unsigned char> a = frame;
        clearTo(0, 0, 0);
        kept.draw();
        kept.draw();  // the second draw is from the GPU's copy
        readFrame();
        EXPECT_EQ(differing(a, frame), 0);
        plain.setVertex(2, ofVec3f(900, 700));
        kept.setVertex(2, ofVec3f(900, 700));
    }
}
