// The ring animation: setup's three settings, and each frame nineteen rings
// of circles from the clock and the window size. Touches only the runtime's
// drawing, clock and mapping functions; keeps nothing from frame to frame.
#include "src/testApp.h"

#include <cmath>

#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "utils/ofMath.h"
#include "utils/ofUtils.h"

namespace {

constexpr int kRings = 20;       // ring 0 is empty: 190 circles in all
constexpr int kRadiusStep = 15;  // pixels per ring
constexpr double kPi = 3.141592653589793;
// The input range handed to ofMap is +-pi/2 although the values mapped lie
// in -1..1, on purpose: it keeps both channels inside 46..208, and +-1 would
// change every colour.
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kCircleRadius = 10.0f;

}  // namespace

void testApp::setup() {
    ofSetVerticalSync(true);
    ofBackground(0, 0, 0);
    ofSetCircleResolution(100);
}

void testApp::update() {}

// Every quantity is recomputed from the clock and the window size each frame;
// the widths (int, float, double) and the order of the operations are part of
// what the frame looks like.
void testApp::draw() {
    // Halved as integers first: a window 1023 wide is centred on 511.0.
    const float cx = static_cast<float>(ofGetWidth() / 2);   // NOLINT(bugprone-integer-division): on purpose
    const float cy = static_cast<float>(ofGetHeight() / 2);  // NOLINT(bugprone-integer-division): on purpose

    for (int i = 0; i < kRings; i++) {
        const float r =
            static_cast<float>(5.0 * sin(0.37 * static_cast<double>(i)) + static_cast<double>(kRadiusStep * i));
        // Read once per ring, on purpose: the rings of one frame may see slightly different times.
        const float t = ofGetElapsedTimef();
        const float s = (t * static_cast<float>(i)) / 7.0f;

        for (int k = 1; k <= i; k++) {
            const double ax = kPi / static_cast<double>(i) + (static_cast<double>(s) * 0.73 + static_cast<double>(k));
            const float x = static_cast<float>(static_cast<double>(r) * cos(ax) * sin(static_cast<double>(s)) +
                                               static_cast<double>(cx));

            const double ay = kPi / static_cast<double>(i) + (static_cast<double>(s) * 0.42 + static_cast<double>(k));
            const float y = static_cast<float>(static_cast<double>(r) * (-sin(ay)) * cos(static_cast<double>(s)) +
                                               static_cast<double>(cy));

            const float mb =
                ofMap(static_cast<float>(cos(0.5 * static_cast<double>(s))), -kHalfPi, kHalfPi, 0.0f, 255.0f, true);
            const int blue = static_cast<int>(255.0f - mb);
            const float mr =
                ofMap(static_cast<float>(sin(-0.5 * static_cast<double>(s))), -kHalfPi, kHalfPi, 0.0f, 255.0f, true);
            const int red = static_cast<int>(255.0f - mr);

            ofSetColor(red, 0, blue);
            ofCircle(x, y, kCircleRadius);
        }
    }
}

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
