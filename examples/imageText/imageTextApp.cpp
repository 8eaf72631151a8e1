// The image-and-text sketch: a noise tile drawn as a texture under several
// transforms, labelled with bitmap text.
#include "imageTextApp.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {
constexpr int kTile = 128;
}

void imageTextApp::setup() {
    ofSetVerticalSync(true);
    ofSetFrameRate(60.0f);
    ofBackground(20, 24, 40);
    ofSetCircleResolution(60);

    // A tile of two-dimensional noise: marbled blue and orange.
    std::vector<unsigned char> px(static_cast<std::size_t>(kTile) * kTile * 4);
    for (int y = 0; y < kTile; y++) {
        for (int x = 0; x < kTile; x++) {
            const float n = ofNoise(x * 0.04f, y * 0.04f);
            const float m = ofNoise(x * 0.11f + 40.0f, y * 0.11f);
            unsigned char* p = &px[static_cast<std::size_t>(y * kTile + x) * 4];
            p[0] = static_cast<unsigned char>(ofMap(n, 0.3f, 0.7f, 30, 255, true));
            p[1] = static_cast<unsigned char>(ofMap(m, 0.3f, 0.7f, 60, 160, true));
            p[2] = static_cast<unsigned char>(ofMap(n, 0.3f, 0.7f, 255, 40, true));
            p[3] = 255;
        }
    }
    tile.setFromPixels(px.data(), kTile, kTile);
}

void imageTextApp::draw() {
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());
    const float t = ofGetElapsedTimef();
    filled ? ofFill() : ofNoFill();

    // The tile at the centre, turning about its own middle.
    ofSetColor(255, 255, 255);
    ofPushMatrix();
    ofTranslate(w / 2, h / 2);
    ofRotate(t * 15.0f);
    tile.draw(-kTile, -kTile, 2 * kTile, 2 * kTile);
    ofPopMatrix();

    // Six small copies on an orbit, each scaled and tinted, with a label.
    for (int i = 0; i < 6; i++) {
        ofPushMatrix();
        ofTranslate(w / 2, h / 2);
        ofRotate(i * 60.0f - t * 10.0f);
        ofTranslate(300, 0);
        ofScale(0.4f + 0.1f * i, 0.4f + 0.1f * i);
        ofSetColor(150 + 20 * i, 255 - 20 * i, 200);
        tile.draw(-0.5f * kTile, -0.5f * kTile);
        ofPopMatrix();
    }

    // A translucent star over everything: five points, one stroke.
    ofEnableAlphaBlending();
    ofSetColor(255, 220, 60, 140);
    ofBeginShape();
    for (int i = 0; i < 5; i++) {
        const float a = -1.5707964f + i * 2.5132742f + t * 0.3f;
        ofVertex(w / 2 + 90 * std::cos(a), h / 2 + 90 * std::sin(a));
    }
    ofEndShape(true);
    ofDisableAlphaBlending();

    // The labels, on the pixel grid whatever the transforms above did.
    ofSetColor(255, 255, 255);
    ofDrawBitmapString("rings: images, text and transforms", 20, 30);
    ofSetColor(160, 170, 200);
    ofDrawBitmapString(status, 20, 50);
    char frame[48];
    std::snprintf(frame, sizeof(frame), "frame %d\n%.1f fps", ofGetFrameNum(), static_cast<double>(ofGetFrameRate()));
    ofDrawBitmapString(frame, 20, h - 30);

    // The snapshot, framed, at the top right: the first one half a second in.
    if (grabNext || ofGetFrameNum() == 30) {
        grab.grabScreen(static_cast<int>(w / 2) - 160, static_cast<int>(h / 2) - 120, 320, 240);
        grabNext = false;
    }
    if (grab.getWidth() > 0) {
        ofSetColor(255, 255, 255);
        grab.draw(w - 180, 20, 160, 120);
        ofNoFill();
        ofRect(w - 181, 19, 162, 122);
        ofDrawBitmapString("grabbed", w - 180, 156);
    }
}

void imageTextApp::keyPressed(int key) {
    if (key == 'f') filled = !filled;
    if (key == 'g') grabNext = true;  // grabbed in the next frame, once the scene is drawn
    if (key == 's' && grab.getWidth() > 0) {
        const bool saved = grab.saveImage("imageText-grab.png");
        std::snprintf(status, sizeof(status), saved ? "saved imageText-grab.png" : "could not save");
    }
}
