// Seed k lies at radius c * sqrt(k), turned k times the angle.
#include "phyllotaxisApp.h"

#include <cmath>

namespace {
// Computes every seed afresh each frame from the clock, with no state kept between frames.
constexpr int kSeeds = 1500;
constexpr float kGolden = 137.50776f;  // degrees
}  // namespace

void phyllotaxisApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(ofColor::fromHex(0x0b0b12));
    ofEnableAlphaBlending();
    ofSetCircleResolution(12);
}

void phyllotaxisApp::draw() {
    const float t = ofGetElapsedTimef();
    // The drift of up to 0.35 degrees is multiplied by k, so the last seed swings up to 525
    // degrees.
    const float angle = ofDegToRad(kGolden + 0.35f * std::sin(t * 0.05f));
    // Puts the last seed at 45% of the window's height from the centre: 345.6 pixels when it is
    // 768.
    const float spread = ofGetHeight() * 0.45f / std::sqrt(static_cast<float>(kSeeds));
    ofPushMatrix();
    ofTranslate(ofGetWidth() * 0.5f, ofGetHeight() * 0.5f);
    ofRotate(t * 4.0f);
    for (int k = 1; k <= kSeeds; k++) {
        const float r = spread * std::sqrt(static_cast<float>(k));
        const float a = k * angle;
        const float f = static_cast<float>(k) / kSeeds;
        ofSetColor(ofColor::fromHsb(std::fmod(f * 180.0f + t * 10.0f, 255.0f), 170, 255, 210));
        ofCircle(r * std::cos(a), r * std::sin(a), 2.0f + 4.0f * f);
    }
    ofPopMatrix();
}
