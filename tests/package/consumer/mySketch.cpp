// The README's sketch: a circle at the mouse, a turning bar, a Bezier shape filled and
// outlined, bitmap and outline-font text; the font is found from any working folder.
#include "mySketch.h"
void mySketch::setup() {
    ofBackground(ofColor::fromHex(0x101820));
    ofSetCircleResolution(60);
    ofEnableAlphaBlending();
    font.loadFont("fonts/DejaVuSans.ttf", 24);  // 24 pixels per em, from the data folder (the runtime ships this font)
}
void mySketch::draw() {
    ofSetColor(255, 200, 0, 128);  // half transparent: blending is on
    ofCircle(ofVec2f(mouseX, mouseY), 40);
    ofPushMatrix();
    ofTranslate(ofGetWidth() / 2, ofGetHeight() / 2);
    ofRotate(ofGetElapsedTimef() * 30);
    ofRect(-50, -10, 100, 20);
    ofPopMatrix();
    // Fill, then outline: a shape is one or the other, so draw it twice.
    ofSetColor(ofColor::fromHsb(ofGetFrameNum() % 255, 200, 255));
    ofFill();
    ofBeginShape();
    ofVertex(100, 300);
    ofBezierVertex(150, 200, 250, 200, 300, 300);
    ofEndShape(true);
    ofNoFill();
    ofSetLineWidth(3);
    ofSetHexColor(0xffffff);
    ofBeginShape();
    ofVertex(100, 300);
    ofBezierVertex(150, 200, 250, 200, 300, 300);
    ofEndShape(true);
    ofFill();
    ofSetLineWidth(1);
    ofSetColor(255);  // a grey of 255: white
    ofDrawBitmapString("arrow keys, anyone?", 20, 30);
    font.drawString("Grüße, rings", 20, 70);
}
void mySketch::keyPressed(int key) {
    if (key == OF_KEY_UP) ofSetWindowTitle("up");
}
