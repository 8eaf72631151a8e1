#include "mySketch.h"

#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "utils/ofUtils.h"

void mySketch::setup() {
    ofBackground(0, 0, 0);
}

void mySketch::draw() {
    ofSetColor(255, 200, 0);
    ofCircle(ofGetWidth() / 2.0f, ofGetHeight() / 2.0f, 50.0f + 20.0f * ofGetElapsedTimef());
}
