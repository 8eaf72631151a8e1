#include "src/testApp.h"

#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"

void testApp::setup() {
    ofSetVerticalSync(true);
    ofBackground(0, 0, 0);
    ofSetCircleResolution(100);
}

void testApp::update() {}

void testApp::draw() {}

void testApp::windowResized(int w, int h) {
    (void)w;
    (void)h;
}

void testApp::keyPressed(int key) {
    (void)key;
}

void testApp::keyReleased(int key) {
    (void)key;
}

void testApp::mouseMoved(int x, int y) {
    (void)x;
    (void)y;
}

void testApp::mouseDragged(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}

void testApp::mousePressed(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}

void testApp::mouseReleased(int x, int y, int button) {
    (void)x;
    (void)y;
    (void)button;
}
