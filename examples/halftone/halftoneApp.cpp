// The halftone: the photo's pixels sampled at each cell's centre.
#include "halftoneApp.h"

#include <cmath>

void halftoneApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(0);
    ofSetCircleResolution(16);
    photo.loadImage("rover_wide.jpg");  // from the sketch's data folder
}

void halftoneApp::draw() {
    const unsigned char* pixels = photo.getPixels();
    if (pixels == nullptr) {
        ofDrawBitmapString("rover_wide.jpg did not load", 20, 30);
        return;
    }
    const int pw = photo.getWidth(), ph = photo.getHeight();
    const float scale = static_cast<float>(ofGetWidth()) / pw;  // fit the width
    const float top = (ofGetHeight() - ph * scale) * 0.5f;
    const float cell = mouseY > 0 ? ofMap(static_cast<float>(mouseY), 0, ofGetHeight(), 8, 32, true) : 14.0f;
    const float t = ofGetElapsedTimef();
    for (float y = cell * 0.5f; y < ph * scale; y += cell) {
        for (float x = cell * 0.5f; x < ofGetWidth(); x += cell) {
            const unsigned char* p = pixels + 4 * (static_cast<int>(y / scale) * pw + static_cast<int>(x / scale));
            const float bright = (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
            const float wave = 0.75f + 0.25f * std::sin(x * 0.01f - t * 2.0f);
            if (grey) {
                ofSetColor(230);
            } else {
                ofSetColor(p[0], p[1], p[2]);
            }
            ofCircle(x, top + y, 0.5f * cell * bright * wave + 0.5f);
        }
    }
    ofSetColor(255);
    photo.draw(16, 16, pw / 4.0f, ph / 4.0f);
}

void halftoneApp::keyPressed(int key) {
    if (key == 'g') grey = !grey;
}
