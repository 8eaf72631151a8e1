// The halftone: the photo's pixels sampled at each cell's centre.
#include "halftoneApp.h"

#include <cmath>
#include <cstddef>

// Redraws a photo as a grid of dots: each frame reads the one pixel under every cell's centre,
// whose brightness sets the dot's radius and whose colour tints it unless grey is on.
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
    // Negative when the scaled photo is taller than the window, which crops top and bottom
    // equally.
    const float top = (ofGetHeight() - ph * scale) * 0.5f;
    // The clamp keeps the cell at 8 or more, so both loops advance; halfway down gives 20.
    const float cell = mouseY > 0 ? ofMap(static_cast<float>(mouseY), 0, ofGetHeight(), 8, 32, true) : 14.0f;
    const float t = ofGetElapsedTimef();
    for (int row = 0; cell * (0.5f + static_cast<float>(row)) < ph * scale; row++) {
        const float y = cell * (0.5f + static_cast<float>(row));
        for (int col = 0; cell * (0.5f + static_cast<float>(col)) < ofGetWidth(); col++) {
            const float x = cell * (0.5f + static_cast<float>(col));
            // Dividing by scale returns to photo pixels: at scale 0.5, x = 100 reads column 200.
            const std::size_t at =
                static_cast<std::size_t>(static_cast<int>(y / scale)) * static_cast<std::size_t>(pw) +
                static_cast<std::size_t>(static_cast<int>(x / scale));
            const unsigned char* p = pixels + 4 * at;
            const float bright = (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
            const float wave = 0.75f + 0.25f * std::sin(x * 0.01f - t * 2.0f);
            if (grey) {
                ofSetColor(230);
            } else {
                ofSetColor(p[0], p[1], p[2]);
            }
            // wave spans 0.5 to 1, so a white 14-pixel cell peaks at radius 7.5 and black stays at
            // 0.5.
            ofCircle(x, top + y, 0.5f * cell * bright * wave + 0.5f);
        }
    }
    ofSetColor(255);
    photo.draw(16, 16, pw / 4.0f, ph / 4.0f);
}

void halftoneApp::keyPressed(int key) {
    if (key == 'g') grey = !grey;
}
