// Rectangles, lines and triangles in drawing units (window pixels, origin
// top-left), filled or outlined as ofFill/ofNoFill say, in the current colour;
// and the vertex-array drawing path they share with polygons.
#pragma once

// Top-left corner at (x, y); a negative w or h extends it left of or above
// (x, y).
void ofRect(float x, float y, float w, float h);

// Always a line, whatever the fill mode; smoothed when smoothing is on.
void ofLine(float x1, float y1, float x2, float y2);

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3);

// Draws count two-float corners from xy with the GL mode given (GL_LINES,
// GL_LINE_LOOP, GL_TRIANGLE_FAN, ...), inside the smoothing attributes when
// smooth is set: the one drawing path of shapes and polygons.
void ofDrawVertexArray(const float* xy, int count, unsigned int mode, bool smooth);
