// The rectangle mode, kept in the current style (ofGraphics' currentStyle).
#include "graphics/ofRectMode.h"

#include "graphics/ofGraphics.h"

void ofSetRectMode(ofRectMode mode) {
    // Any value other than OF_RECTMODE_CENTER is stored as the corner mode.
    currentStyle.rectMode = mode == OF_RECTMODE_CENTER ? OF_RECTMODE_CENTER : OF_RECTMODE_CORNER;
}

ofRectMode ofGetRectMode() {
    return currentStyle.rectMode == OF_RECTMODE_CENTER ? OF_RECTMODE_CENTER : OF_RECTMODE_CORNER;
}

void ofRectModeCorner(float x, float y, float w, float h, float& left, float& top) {
    if (currentStyle.rectMode == OF_RECTMODE_CENTER) {
        // A 40 x 20 rectangle centred at (100, 50) gets (80, 40); with w = -40, left is 120, the
        // right edge.
        left = x - w * 0.5f;
        top = y - h * 0.5f;
    } else {
        left = x;
        top = y;
    }
}
