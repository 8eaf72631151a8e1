// Rectangles, lines and triangles in drawing units (window pixels, origin
// top-left), filled or outlined as ofFill/ofNoFill say, in the current colour;
// and the vertex-array drawing path they share with polygons.
#pragma once

#include "graphics/ofBaseRenderer.h"
#include "utils/ofVec3f.h"

// Top-left corner at (x, y), or its centre after
// ofSetRectMode(OF_RECTMODE_CENTER) (graphics/ofRectMode.h); a negative w or
// h extends it left of or above that corner.
void ofRect(float x, float y, float w, float h);
void ofDrawRectangle(float x, float y, float w, float h);  // the same as ofRect

// Always a line, whatever the fill mode; smoothed when smoothing is on.
void ofLine(float x1, float y1, float x2, float y2);
void ofLine(const ofVec3f& from, const ofVec3f& to);  // z is ignored, as for every 2D call

// One point, as wide and high as the line width (a square in GL, whatever
// the smoothing), centred on (x, y), in the current colour.
void ofDrawPoint(float x, float y);
void ofDrawPoint(const ofVec3f& p);

void ofTriangle(float x1, float y1, float x2, float y2, float x3, float y3);

// Draws count two-float corners from xy joined as mode says
// (OF_PRIMITIVE_LINES, OF_PRIMITIVE_LINE_LOOP, ...), anti-aliased when smooth
// is set: the one drawing path of shapes and polygons.
void ofDrawVertexArray(const float* xy, int count, ofPrimitiveMode mode, bool smooth);
