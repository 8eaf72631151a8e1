// Harmonographs: damped sums of sines, their phases drifting with time.
#include "plotterPatternApp.h"

#include <cmath>

namespace {
// Each draw recomputes nine curves from the clock, three to a pen, finishing one pen's colour
// before the next. setup turns filling off so that the shapes stay lines.
constexpr int kCurvesPerPen = 3;
constexpr int kPoints = 1200;
}  // namespace

void plotterPatternApp::setup() {
    ofSetFrameRate(30.0f);
    ofBackground(255);
    ofNoFill();  // a plotter draws lines
    ofEnableSmoothing();
}

void plotterPatternApp::draw() {
    const float t = ofGetElapsedTimef();
    const float cx = ofGetWidth() * 0.5f;
    const float cy = ofGetHeight() * 0.5f;
    const float size = ofGetHeight() * 0.42f;
    const int pens[3] = {0x1b4f9c, 0xc2362b, 0x2e8b57};
    for (int pen = 0; pen < 3; pen++) {
        ofSetHexColor(pens[pen]);
        for (int c = 0; c < kCurvesPerPen; c++) {
            const float phase = t * 0.15f + pen * 2.1f + c * 0.35f;
            // Gives the pens x to y frequency ratios of 2:4, 3:5 and 4:3.
            const float fx = 2.0f + pen, fy = 3.0f + (pen + 1) % 3;
            ofBeginShape();
            for (int i = 0; i < kPoints; i++) {
                const float s = i * 0.02f;
                // s ends at 1199 * 0.02 = 23.98, where decay is about 0.24, so each curve shrinks
                // inward to roughly a quarter of its starting size.
                const float decay = std::exp(-0.06f * s);
                const float r = size * (1.0f - 0.12f * c) * decay;
                ofVertex(cx + r * std::sin(fx * s + phase), cy + r * std::sin(fy * s + 1.3f * phase));
            }
            ofEndShape(false);  // an open polyline: one stroke of the pen
        }
    }
}

void plotterPatternApp::keyPressed(int key) {
    if (key == 's') ofSaveFrame("plotterPattern-" + ofGetTimestampString() + ".svg");
}
