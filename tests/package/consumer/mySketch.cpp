// The outside project's sketch: a growing circle, a translucent rectangle and text.
#include "mySketch.h"

void mySketch::setup() {
    ofBackground(0, 0, 0);
}

void mySketch::draw() {
    ofSetColor(255, 200, 0);
    ofCircle(ofGetWidth() / 2.0f, ofGetHeight() / 2.0f, 50.0f + 20.0f * ofGetElapsedTimef());
    ofEnableAlphaBlending();
    ofSetColor(0, 120, 255, 128);
    ofRect(100, 100, 200, 80 + ofRandom(10));
    ofDisableAlphaBlending();
    ofDrawBitmapString("hello from an outside project", 20, 30);
}
