// Rectangles, lines and triangles: a few corners in static storage, drawn
// by the current renderer as circles are.
#include "graphics/ofShapes.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofRectMode.h"

namespace {

float corners[8];  // reused by every shape: nothing is allocated per call

// Filled as a fan or outlined as a loop; outlines are smoothed as circles are.
void drawCorners(int count) {
    const bool filled = ofGetFill();
    ofDrawVertexArray(corners, count, filled ? OF_PRIMITIVE_TRIANGLE_FAN : OF_PRIMITIVE_LINE_LOOP,
                      bSmoothHinted && !filled);
}

}  // namespace

void ofDrawVertexArray(const float* xy, int count, ofPrimitiveMode mode, bool smooth) {
    ofGetCurrentRenderer().drawPrimitive(mode, xy, count, smooth);
}

void ofRect(float cx, float cy, float w, float h) {
    float x;
    float y;
    ofRectModeCorner(cx, cy, w, h, x, y);
    corners[0] = x;
    corners[1] = y;
    corners[2] = x + w;
    corners[3] = y;
    corners[4] = x + w;
    corners[5] = y + h;
    corners[6] = x;
    corners[7] = y + h;
    drawCorners(4);
}

void ofDrawRectangle(float x, float y, float w, float h) {
    ofRect(x, y, w, h);
}

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    corners[0] = x1;
    corners[1] = y1;
    corners[2] = x2;
    corners[3] = y2;
    corners[4] = x3;
    corners[5] = y3;
    drawCorners(3);
}

void ofLine(float x1, float y1, float x2, float y2) {
    corners[0] = x1;
    corners[1] = y1;
    corners[2] = x2;
    corners[3] = y2;
    ofDrawVertexArray(corners, 2, OF_PRIMITIVE_LINES, bSmoothHinted);
}

void ofLine(const ofVec3f& from, const ofVec3f& to) {
    ofLine(from.x, from.y, to.x, to.y);
}

void ofDrawPoint(float x, float y) {
    corners[0] = x;
    corners[1] = y;
    ofDrawVertexArray(corners, 1, OF_PRIMITIVE_POINTS, false);
}

void ofDrawPoint(const ofVec3f& p) {
    ofDrawPoint(p.x, p.y);
}
