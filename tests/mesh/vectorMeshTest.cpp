// Meshes in vector files, recorded over the real GL renderer: an unlit
// mesh's faces become paths in painter's order (farthest first, across
// meshes while the depth test is on), edges and points their own shapes;
// a lit one makes the frame an image of its pixels, said once a frame.
#include <gtest/gtest.h>

#include <string>

#include "gl/ofGLRenderer.h"
#include "graphics/of3dGraphics.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofLight.h"
#include "graphics/ofMesh.h"
#include "tests/gl/drawFixture.h"
#include "vector/ofVectorRenderer.h"

namespace {

class VectorMesh : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ofSetCurrentRenderer(&recorder);
        recorder.viewport(kW, kH);
        recorder.setupScreen(kW, kH);
    }
    void TearDown() override {
        ofDisableLighting();
        ofDisableDepthTest();
        ofSetCurrentRenderer(nullptr);
        DrawTest::TearDown();
    }
    ofVectorRenderer recorder{&ofGLRenderer::instance()};
};

ofMesh triangleAt(float z, float x) {
    ofMesh m;
    for (const ofVec3f& v : {ofVec3f(x, 100, z), ofVec3f(x + 300, 120, z), ofVec3f(x + 50, 400, z)}) m.addVertex(v);
    return m;
}

}  // namespace

TEST_F(VectorMesh, FacesArePaintedFarthestFirstAcrossMeshesUnderTheDepthTest) {
    // Drawn near first: the file must still paint the far one first.
    ofMesh nearOne = triangleAt(100, 100);
    ofMesh farOne = triangleAt(-100, 500);
    ofEnableDepthTest();
    ofSetColor(255, 0, 0);
    nearOne.draw();
    ofSetColor(0, 0, 255);
    farOne.draw();
    ofDisableDepthTest();
    const ofVectorFrame& f = recorder.frame();
    ASSERT_EQ(f.shapes.size(), 2u);
    EXPECT_EQ(f.shapes[0].color[2], 1.0f);  // blue, the far one, first
    EXPECT_EQ(f.shapes[1].color[0], 1.0f);
    EXPECT_TRUE(f.shapes[0].filled && f.shapes[0].closed);
    EXPECT_EQ(f.shapes[0].xy.size(), 6u);

    // Without the depth test the file keeps the drawing order, as the screen does.
    recorder.reset();
    recorder.viewport(kW, kH);
    recorder.setupScreen(kW, kH);
    ofSetColor(255, 0, 0);
    nearOne.draw();
    ofSetColor(0, 0, 255);
    farOne.draw();
    ASSERT_EQ(recorder.frame().shapes.size(), 2u);
    EXPECT_EQ(recorder.frame().shapes[0].color[0], 1.0f);
}

TEST_F(VectorMesh, WireframesAndPointsAreOutlinesAndSquares) {
    ofMesh m = triangleAt(0, 100);
    m.drawWireframe();
    m.drawVertices();
    const ofVectorFrame& f = recorder.frame();
    ASSERT_EQ(f.shapes.size(), 4u);  // one outlined face, three points
    EXPECT_FALSE(f.shapes[0].filled);
    EXPECT_TRUE(f.shapes[0].closed);
    for (size_t i = 1; i < 4; i++) {
        EXPECT_TRUE(f.shapes[i].filled);
        EXPECT_EQ(f.shapes[i].xy.size(), 8u);  // a square
    }
}

TEST_F(VectorMesh, ALitMeshMakesTheFrameAnImageSaidOnce) {
    testing::internal::CaptureStderr();
    ofSetColor(255, 0, 0);
    ofDrawBox(200, 200, 0, 100);  // unlit: faces, then covered
    ofEnableDepthTest();          // the back of a sphere is drawn too: hidden only by depth
    ofEnableLighting();
    ofLight light;
    light.setPosition(512, 384, 500);
    light.enable();
    ofSetColor(200, 200, 0);
    ofDrawSphere(512, 384, 0, 120);
    ofDrawSphere(700, 384, 0, 60);
    light.disable();
    ofDisableLighting();
    const std::string err = testing::internal::GetCapturedStderr();
    const ofVectorFrame& f = recorder.frame();
    ASSERT_EQ(f.shapes.size(), 1u);
    EXPECT_EQ(f.shapes[0].kind, OF_VECTOR_IMAGE);
    const ofVectorImage& image = f.images[static_cast<size_t>(f.shapes[0].image)];
    // The sphere's lit yellow is in the pixels, and so is the box drawn before.
    const unsigned char* centre = &image.rgba[(static_cast<size_t>(384) * kW + 512) * 4];
    EXPECT_GT(centre[0], 100);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(image.rgba[(static_cast<size_t>(200) * kW + 200) * 4], 255);
    EXPECT_EQ(err, "vector file: lit meshes go in as an image of the 1024x768 frame\n");
}
