// What the (x, y) of a rectangle, rounded rectangle or image names: its
// top-left corner (the default) or its centre. Kept in the style, so
// ofPushStyle and ofPopStyle save and restore it.
#pragma once

enum ofRectMode {
    OF_RECTMODE_CORNER = 0,
    OF_RECTMODE_CENTER = 1
};

void ofSetRectMode(ofRectMode mode);
ofRectMode ofGetRectMode();

// The top-left corner of a w x h rectangle placed at (x, y) in the current
// mode: (x, y) itself for a corner, (x - w / 2, y - h / 2) for a centre.
void ofRectModeCorner(float x, float y, float w, float h, float& left, float& top);
