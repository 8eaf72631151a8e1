// The galaxy: each star on one of three logarithmic arms, scattered about it,
// bluer toward the rim.
#include "pointCloudApp.h"

#include <cmath>

namespace {
// Fills the mesh once in setup, with a fixed seed so the galaxy is the same on each run; draw
// moves only the camera and the transform.
constexpr int kStars = 100000;
}  // namespace

void pointCloudApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(0);
    ofSeedRandom(11);
    stars.setMode(OF_PRIMITIVE_POINTS);
    for (int i = 0; i < kStars; i++) {
        // Radii run from 20 to 400; about half the stars fall within 254.
        const float r = 20.0f + 380.0f * std::pow(ofRandomuf(), 0.7f);
        const float arm = TWO_PI * (i % 3) / 3.0f;
        // The log term winds each arm by 2.2 * ln(400 / 20), about 6.6 radians, from core to rim.
        const float a = arm + std::log(r) * 2.2f + ofRandomf() * 0.35f;
        const float spread = 18.0f + 0.08f * r;
        stars.addVertex(ofVec3f(r * std::cos(a) + ofRandomf() * spread, ofRandomf() * spread * 0.4f,
                                r * std::sin(a) + ofRandomf() * spread));
        const float f = r / 400.0f;
        stars.addColor(ofColor(255 - 120 * f, 200 - 40 * f, 150 + 105 * f, 255));
    }
}

void pointCloudApp::draw() {
    const float t = ofGetElapsedTimef();
    cam.setPosition(700 * std::cos(t * 0.1f), 320, 700 * std::sin(t * 0.1f));
    cam.lookAt(ofVec3f(0, 0, 0));
    cam.begin();
    ofRotateY(t * -6.0f);
    stars.draw();
    cam.end();
    ofSetColor(200);
    ofDrawBitmapString("100,000 points in one ofVboMesh, kept on the GPU", 20, 30);
}
