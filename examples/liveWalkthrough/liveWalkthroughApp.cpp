// The walkthrough's sketch: a ring of circles turning; the steps in the
// header change it while it runs.
#include "liveWalkthroughApp.h"

#include <cmath>

namespace {
constexpr int kColour = 0xff8040;
constexpr int kCount = 12;
}  // namespace

void liveWalkthroughApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(20);
}

void liveWalkthroughApp::draw() {
    const float t = ofGetElapsedTimef();
    ofSetHexColor(kColour);
    for (int i = 0; i < kCount; i++) {
        const float a = TWO_PI * (static_cast<float>(i) / kCount + spin * t / 10.0f);
        ofCircle(ofGetWidth() * 0.5f + 250 * std::cos(a), ofGetHeight() * 0.5f + 250 * std::sin(a), 30);
    }
    ofSetColor(200);
    ofDrawBitmapString("edit liveWalkthroughApp.cpp while liveWalkthrough-live runs", 20, 30);
}
