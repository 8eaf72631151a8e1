// The live tests' sketch: a square in the colour the tests edit, and two bars
// that show the object's members. The tests edit the marked lines.
#include "liveProbeApp.h"

void liveProbeApp::setup() {
    setups++;
    ofBackground(0, 0, 0);  // BACKGROUND
}

void liveProbeApp::update() {
    // UPDATE
}

void liveProbeApp::draw() {
    ofFill();
    ofSetColor(200, 40, 40);  // COLOUR
    ofRect(200, 200, 100, 100);
    ofSetColor(255, 255, 255);
    ofRect(0, 400, static_cast<float>(kept * 10), 20);
    ofRect(0, 500, static_cast<float>(setups * 10), 20);
}
