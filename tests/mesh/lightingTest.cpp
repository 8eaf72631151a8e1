// GL's own lighting against its formula at chosen pixels: a plane facing the
// eye, the current colour C as its material, the global ambient 0.2 and one
// white light: the pixel is 0.2 C + max(0, cos a) C for a light at angle a
// from the normal; a spotlight pointing away leaves the ambient alone; a
// material replaces the colour. The light is GL's, per vertex: a point
// light's angle is the one at the plane's corners.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/of3dGraphics.h"
#include "graphics/ofLight.h"
#include "graphics/ofMaterial.h"
#include "tests/gl/drawFixture.h"

namespace {

class LightingTest : public DrawTest {
protected:
    void TearDown() override {
        ofDisableLighting();
        DrawTest::TearDown();
    }
    // The centre of a plane lit as given, read back.
    Rgba litPlane(ofLight& light, ofMaterial* material = nullptr, float size = 400) {
        clearTo(0, 0, 0);
        ofSetColor(200, 200, 200);
        ofEnableLighting();
        light.enable();
        if (material != nullptr) material->begin();
        ofDrawPlane(512, 384, 0, size, size);
        if (material != nullptr) material->end();
        light.disable();
        ofDisableLighting();
        readFrame();
        return pixel(512, 384);
    }
};

const float kDegrees = 0.017453293f;

}  // namespace

TEST_F(LightingTest, DiffuseFollowsTheCosineOfTheAngle) {
    ofLight light;
    light.setDirectional();
    for (float angle : {0.0f, 30.0f, 60.0f, 80.0f, 100.0f}) {
        SCOPED_TRACE(angle);
        // Shining toward the plane (-z) at the angle from its normal.
        light.lookAt(ofVec3f(-std::sin(angle * kDegrees), 0, -std::cos(angle * kDegrees)));
        const Rgba p = litPlane(light);
        const double expected = 200.0 * (0.2 + std::fmax(0.0, std::cos(angle * kDegrees)));
        EXPECT_NEAR(p.r, expected, 1.0);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }
}

TEST_F(LightingTest, ASpotlightPointingAwayLeavesTheAmbient) {
    ofLight spot;
    spot.setSpotlight(20.0f);
    spot.setPosition(512, 384, 300);
    spot.lookAt(ofVec3f(512, 384, 0));
    // Head on, the corners of a 40-pixel plane within the cone.
    const double corner = std::cos(std::atan(std::sqrt(2.0) * 20.0 / 300.0));
    EXPECT_NEAR(litPlane(spot, nullptr, 40).r, 200.0 * (0.2 + corner), 1.0);
    spot.lookAt(ofVec3f(512, 384, 600));  // away from the plane
    EXPECT_NEAR(litPlane(spot, nullptr, 40).r, 200.0 * 0.2, 1.0);
}

TEST_F(LightingTest, AMaterialReplacesTheColour) {
    ofLight light;
    light.setDirectional();
    light.lookAt(ofVec3f(0, 0, -1));
    ofMaterial green;
    green.setDiffuseColor(ofColor(0, 255, 0));
    green.setAmbientColor(ofColor(0, 0, 0));
    const Rgba p = litPlane(light, &green);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 0);
    // After end(), the colour is the surface again.
    EXPECT_NEAR(litPlane(light).r, 240, 1.0);
}
