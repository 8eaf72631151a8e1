// The garden of curves: every shape is computed from the elapsed time, so a
// split render draws the same frames as one piece.
#include "curveGardenApp.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kStems = 15;
constexpr int kRibbonPoints = 9;
constexpr int kPetals = 6;
}  // namespace

void curveGardenApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(ofColor::fromHex(0x0e1020));
    ofEnableAlphaBlending();
    ofEnableSmoothing();
    // The font the runtime ships, found through the data folder.
    title.loadFont("fonts/DejaVuSans.ttf", 44);
    caption.loadFont("fonts/DejaVuSans.ttf", 16);
}

void curveGardenApp::draw() {
    const float t = ofGetElapsedTimef();
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());

    // Thick lines unsmoothed: GL then draws each segment as a run of pixel
    // columns (or rows), and the segments of a curve meet without notches.
    ofDisableSmoothing();
    drawRibbon(t);

    // Stems: one Bezier each from the ground to a swaying tip.
    for (int i = 0; i < kStems; i++) {
        const float f = static_cast<float>(i) / static_cast<float>(kStems - 1);
        const float baseX = w * (0.08f + 0.84f * f);
        const float height = h * (0.35f + 0.25f * ofNoise(f * 3.0f));
        const float sway = 60.0f * std::sin(t * 0.9f + f * 5.0f);
        const float tipX = baseX + sway;
        const float tipY = h - height;
        const float hue = std::fmod(90.0f + 40.0f * f + t * 6.0f, 255.0f);
        ofSetLineWidth(stemWidth);
        ofSetColor(ofColor::fromHsb(hue, 170.0f, 190.0f));
        ofDisableSmoothing();
        ofBezier(baseX, h, baseX, h - height * 0.5f, tipX - sway * 0.5f, tipY + height * 0.3f, tipX, tipY);
        ofEnableSmoothing();  // for the petals' outlines
        drawFlower(tipX, tipY, 26.0f + 10.0f * ofNoise(f * 7.0f, t * 0.2f), std::fmod(hue + 120.0f, 255.0f), t);
    }

    // Pollen drifting upward, as points the size of the line width.
    ofSetLineWidth(4.0f);
    for (int i = 0; i < 60; i++) {
        const float fi = static_cast<float>(i);
        const float px = std::fmod(fi * 97.0f + 30.0f * std::sin(t * 0.7f + fi), w);
        const float py = h - std::fmod(fi * 53.0f + t * (20.0f + fi * 0.5f), h);
        ofSetColor(ofColor::fromHsb(std::fmod(fi * 4.0f + t * 10.0f, 255.0f), 90.0f, 255.0f, 200.0f));
        ofDrawPoint(px, py);
    }

    ofSetLineWidth(1.0f);
    ofSetColor(ofColor(240.0f, 235.0f, 220.0f));
    title.drawString("curve garden", 40, 80);
    ofSetColor(ofColor(240.0f, 235.0f, 220.0f, 170.0f));
    std::snprintf(status, sizeof(status), "t = %.1f s · stems %.0f px · f: petals · +/-: stems", static_cast<double>(t),
                  static_cast<double>(stemWidth));
    caption.drawString(status, 42, 80 + caption.getLineHeight() + 6);
}

// A thick Catmull-Rom ribbon through points drifting on noise; the first and
// last points only aim its ends.
void curveGardenApp::drawRibbon(float t) {
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());
    ofNoFill();
    ofSetLineWidth(9.0f);
    ofSetColor(ofColor::fromHsb(std::fmod(200.0f + t * 8.0f, 255.0f), 140.0f, 230.0f, 150.0f));
    ofBeginShape();
    for (int i = 0; i < kRibbonPoints; i++) {
        const float f = static_cast<float>(i) / static_cast<float>(kRibbonPoints - 3);
        const float x = w * (f * 1.1f - 0.15f);
        const float y = h * (0.3f + 0.35f * ofNoise(f * 2.0f, t * 0.15f));
        ofCurveVertex(ofVec2f(x, y));
    }
    ofEndShape(false);
    ofFill();
    ofEnableSmoothing();
}

// Petals as closed shapes of Bezier vertices about (x, y): filled, then
// outlined in a darker shade (the two-pass idiom), and a centre point.
void curveGardenApp::drawFlower(float x, float y, float radius, float hue, float t) {
    const ofColor petal = ofColor::fromHsb(hue, 150.0f, 255.0f, 220.0f);
    const ofColor edge = ofColor::fromHsb(hue, 220.0f, 150.0f);
    const float turn = t * 0.4f;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0 && !filledPetals) continue;
        if (pass == 0) {
            ofFill();
            ofSetColor(petal);
        } else {
            ofNoFill();
            ofSetLineWidth(2.0f);
            ofSetColor(edge);
        }
        for (int k = 0; k < kPetals; k++) {
            const float a = turn + static_cast<float>(k) * TWO_PI / static_cast<float>(kPetals);
            const ofVec2f dir(std::cos(a), std::sin(a));
            const ofVec2f side = dir.getRotated(90.0f) * (radius * 0.45f);
            const ofVec2f centre(x, y);
            const ofVec2f tip = centre + dir * radius;
            ofBeginShape();
            ofVertex(centre);
            ofBezierVertex(centre + dir * (radius * 0.3f) + side, tip + side * 0.6f, tip);
            ofBezierVertex(tip - side * 0.6f, centre + dir * (radius * 0.3f) - side, centre);
            ofEndShape(true);
        }
    }
    ofFill();
    ofSetColor(ofColor::fromHsb(std::fmod(hue + 40.0f, 255.0f), 200.0f, 255.0f));
    ofSetLineWidth(7.0f);
    ofDrawPoint(x, y);
}

void curveGardenApp::keyPressed(int key) {
    if (key == 'f') filledPetals = !filledPetals;
    if (key == '+' || key == '=') stemWidth = stemWidth < 20.0f ? stemWidth + 1.0f : stemWidth;
    if (key == '-') stemWidth = stemWidth > 1.0f ? stemWidth - 1.0f : stemWidth;
}
