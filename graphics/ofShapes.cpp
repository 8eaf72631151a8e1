// Rectangles, lines and triangles: a few corners in static storage, drawn
// through the GL vertex array as circles are.
#include "graphics/ofShapes.h"

#include <GL/gl.h>

#include "graphics/ofGraphics.h"

namespace {

float corners[8];  // reused by every shape: nothing is allocated per call

// Filled as a fan or outlined as a loop; outlines are smoothed as circles are.
void drawCorners(int count) {
    const bool filled = ofGetFill();
    ofDrawVertexArray(corners, count, filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, bSmoothHinted && !filled);
}

}  // namespace

void ofDrawVertexArray(const float* xy, int count, unsigned int mode, bool smooth) {
    if (smooth) startSmoothing();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glDrawArrays(mode, 0, count);
    if (smooth) glPopAttrib();
}

void ofRect(float x, float y, float w, float h) {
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
    ofDrawVertexArray(corners, 2, GL_LINES, bSmoothHinted);
}
