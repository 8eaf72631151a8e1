// The outside project's sketch: a growing circle (up to 300 px), a translucent rectangle and text.
#include "mySketch.h"

void mySketch::setup() {
    ofBackground(0, 0, 0);
}

void mySketch::draw() {
    ofSetColor(255, 200, 0);
    // The vector and maths headers come through rings.h too.
    const ofVec2f centre(ofGetWidth() / 2.0f, ofGetHeight() / 2.0f);
    ofCircle(centre.x, centre.y, ofClamp(50.0f + 20.0f * ofGetElapsedTimef(), 0.0f, 300.0f));
    ofEnableAlphaBlending();
    ofSetColor(0, 120, 255, 128);
    ofRect(100, 100, 200, 80 + ofRandom(10));
    ofDisableAlphaBlending();
    ofDrawBitmapString("hello from an outside project", 20, 30);
}
