// The noise field: each particle steps along the angle that the noise gives
// at its place and time; old trails fade under a translucent black veil.
#include "noiseFieldApp.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kScale = 0.0035f;  // noise units per pixel: the size of the swirls
}  // namespace

void noiseFieldApp::setup() {
    ofSetVerticalSync(true);
    ofSetFrameRate(60.0f);
    ofBackground(0, 0, 0);
    ofSetBackgroundAuto(false);  // the trails stay from frame to frame
    ofEnableAlphaBlending();
    scatter();
}

void noiseFieldApp::scatter() {
    ofSeedRandom(seed);
    for (int i = 0; i < kParticles; i++) {
        x[i] = prevX[i] = ofRandom(static_cast<float>(ofGetWidth()));
        y[i] = prevY[i] = ofRandom(static_cast<float>(ofGetHeight()));
    }
}

void noiseFieldApp::update() {
    const float t = ofGetElapsedTimef() * 0.05f;
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());
    for (int i = 0; i < kParticles; i++) {
        const float angle = ofSignedNoise(x[i] * kScale, y[i] * kScale, t) * kTwoPi;
        prevX[i] = x[i];
        prevY[i] = y[i];
        x[i] += speed * std::cos(angle);
        y[i] += speed * std::sin(angle);
        // Off one edge, on at the opposite one (with no trail across).
        if (x[i] < 0 || x[i] >= w || y[i] < 0 || y[i] >= h) {
            x[i] = prevX[i] = ofRandom(w);
            y[i] = prevY[i] = ofRandom(h);
        }
    }
}

void noiseFieldApp::draw() {
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());
    ofFill();
    ofSetColor(0, 0, 0, clearNext ? 255 : 12);
    ofRect(0, 0, w, h);
    clearNext = false;

    for (int i = 0; i < kParticles; i++) {
        // Colour by place: warm on the left, cool on the right, varied by noise.
        const float n = ofNoise(x[i] * 0.002f, y[i] * 0.002f);
        const int r = static_cast<int>(ofMap(x[i], 0, w, 255, 60));
        const int g = static_cast<int>(ofMap(n, 0.2f, 0.8f, 60, 230, true));
        const int b = static_cast<int>(ofMap(x[i], 0, w, 80, 255));
        ofSetColor(r, g, b, 90);
        ofLine(prevX[i], prevY[i], x[i], y[i]);
    }

    ofSetColor(0, 0, 0, 200);
    ofRect(8, 8, 372, 36);
    ofSetColor(230, 230, 230);
    char line[96];
    std::snprintf(line, sizeof(line), "noise field  seed %d  speed %.1f\nspace: reseed  up/down: speed  c: clear", seed,
                  static_cast<double>(speed));
    ofDrawBitmapString(line, 16, 22);
}

void noiseFieldApp::keyPressed(int key) {
    if (key == ' ') {
        seed++;
        scatter();
    }
    if (key == OF_KEY_UP) speed += 0.5f;
    if (key == OF_KEY_DOWN && speed > 0.5f) speed -= 0.5f;
    if (key == 'c') clearNext = true;
}
