/*
 * Draws a trail of circles behind the mouse. Mouse moves and drags write points into a fixed ring,
 * which overwrites its oldest entry once full, and each draw walks it from oldest to newest.
 * Presses arrive through a listener registered for the object's lifetime and set the frame at
 * which a white flash ends.
 */
#include "followMouseApp.h"

#include <Poco/Delegate.h>

#include <string>

#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofSaveFrame.h"
#include "utils/ofMath.h"
#include "utils/ofUtils.h"

followMouseApp::followMouseApp() {
    ofEvents.mousePressed += Poco::delegate(this, &followMouseApp::onMousePressed);
}

// Poco throws only if its mutex fails, and then ending the process is right.
followMouseApp::~followMouseApp() {  // NOLINT(bugprone-exception-escape)
    // Poco matches delegates by object and method, so this new one removes the constructor's; left
    // registered, it would call a destroyed object.
    ofEvents.mousePressed -= Poco::delegate(this, &followMouseApp::onMousePressed);
}

void followMouseApp::setup() {
    ofSetVerticalSync(true);
    ofSetFrameRate(60.0f);
    ofBackground(10, 10, 30);
    ofSetCircleResolution(48);
}

void followMouseApp::addPoint(int x, int y, float radius) {
    trailX[head] = static_cast<float>(x);
    trailY[head] = static_cast<float>(y);
    trailRadius[head] = radius;
    head = (head + 1) % kTrail;
    if (count < kTrail) count++;
}

void followMouseApp::mouseMoved(int x, int y) {
    addPoint(x, y, 12.0f);
}

void followMouseApp::mouseDragged(int x, int y, int button) {
    (void)button;
    addPoint(x, y, 30.0f);
}

void followMouseApp::onMousePressed(const void* sender, ofMouseEventArgs& args) {
    (void)sender;
    (void)args;
    clicks++;
    flashUntilFrame = ofGetFrameNum() + 10;
}

void followMouseApp::keyPressed(int key) {
    if (key == 'f') filled = !filled;
    if (key == 's') smooth = !smooth;
    if (key == 't') ofToggleFullscreen();
    // Saved at the end of the next frame, as the window shows it.
    if (key == 'p') ofSaveFrame("followMouse-" + std::to_string(ofGetFrameNum()) + ".png");
}

void followMouseApp::draw() {
    filled ? ofFill() : ofNoFill();
    smooth ? ofEnableSmoothing() : ofDisableSmoothing();

    const bool flash = ofGetFrameNum() < flashUntilFrame;
    // Oldest first, so the newest circle is drawn on top.
    for (int n = 0; n < count; n++) {
        // Adding kTrail keeps the operand non-negative: with head 5 and count 64, n = 0 gives slot
        // 5, the oldest, and n = 63 slot 4, the newest.
        const int i = (head - count + n + kTrail) % kTrail;
        // Scaled by kTrail, not count, so a short trail stays near 40.
        const int fade = static_cast<int>(ofMap(static_cast<float>(n), 0.0f, kTrail - 1.0f, 40.0f, 255.0f, true));
        if (flash) {
            ofSetColor(255, 255, 255);
        } else {
            ofSetColor(fade, 80 + (ofGetFrameNum() % 120), 255 - fade);
        }
        ofCircle(trailX[i], trailY[i], trailRadius[i] * (0.3f + 0.7f * n / kTrail));
    }
}
