// The tree: recursion over the matrix stack, thinner and greener toward the
// leaves.
#include "recursiveTreeApp.h"

namespace {
constexpr int kDepth = 11;
}  // namespace

void recursiveTreeApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(ofColor::fromHex(0x10141c));
}

void recursiveTreeApp::draw() {
    if (mouseX > 0) fork = ofMap(static_cast<float>(mouseX), 0, static_cast<float>(ofGetWidth()), 5, 60, true);
    ofPushMatrix();
    ofTranslate(ofGetWidth() * 0.5f, static_cast<float>(ofGetHeight()));
    branch(ofGetHeight() * 0.28f, kDepth, ofGetElapsedTimef());
    ofPopMatrix();
    ofSetColor(200);
    ofDrawBitmapString("move the mouse: the fork's angle", 20, 30);
}

void recursiveTreeApp::branch(float length, int depth, float t) {
    const float f = static_cast<float>(depth) / kDepth;  // 1 at the trunk, 0 at the leaves
    ofSetColor(ofColor::fromHsb(ofLerp(70, 20, f), ofLerp(200, 120, f), ofLerp(255, 150, f)));
    ofLine(0, 0, 0, -length);
    if (depth == 0) return;
    ofTranslate(0, -length);
    // The wind: slow noise, stronger toward the thin branches.
    const float sway = 12.0f * (1.0f - f) * ofSignedNoise(t * 0.4f, static_cast<float>(depth));
    for (float side : {-1.0f, 1.0f}) {
        ofPushMatrix();
        ofRotate(side * fork + sway);
        branch(length * 0.74f, depth - 1, t);
        ofPopMatrix();
    }
}
