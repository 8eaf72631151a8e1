// Drawing the overlay: a band of black at three quarters, then the message
// in yellow and a grey second line, from the window's top-left corner.
#include "live/ofLiveOverlay.h"

#include "app/ofAppRunner.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

void ofLiveOverlay::show(const std::string& text) {
    message = text;
}

void ofLiveOverlay::draw() const {
    if (message.empty()) return;
    ofPushStyle();
    ofPushMatrix();
    ofEnableAlphaBlending();
    ofFill();
    ofSetColor(0, 0, 0, 192);
    ofRect(0.0f, 0.0f, static_cast<float>(ofGetWidth()), 40.0f);
    ofSetColor(255, 220, 0);
    ofDrawBitmapString(message, 8.0f, 16.0f);
    ofSetColor(170, 170, 170);
    ofDrawBitmapString("live: the last good code keeps running", 8.0f, 32.0f);
    ofPopMatrix();
    ofPopStyle();
}
