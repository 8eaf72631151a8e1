// Curves: cubic Bezier and Catmull-Rom curves drawn as polylines of the curve
// resolution, the resolution setting, and the curve formulas themselves.
// Touches the current style's curve resolution.
#pragma once

#include "utils/ofVec3f.h"

// Line segments per curve, 32 by default: a curve turning a quarter circle
// of radius 384 (half the window's height) then strays about a tenth of a
// pixel from its chords, a half turn under half a pixel. Clamped to 1..1024;
// saved by ofPushStyle.
void ofSetCurveResolution(int resolution);
int ofGetCurveResolution();

// From (x0, y0) to (x1, y1), pulled toward the controls (cx0, cy0) and
// (cx1, cy1). Always a line, as ofLine: fill does not apply; smoothed when
// smoothing is on; as wide as the line width.
void ofBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1, float y1);
void ofBezier(const ofVec3f& p0, const ofVec3f& c0, const ofVec3f& c1, const ofVec3f& p1);

// The Catmull-Rom curve through four points, drawn between the middle two
// ((x1, y1) to (x2, y2)); the outer two shape its tangents. A line as ofBezier.
void ofCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
void ofCurve(const ofVec3f& p0, const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3);

// One coordinate of the curves at t in 0..1, in float arithmetic: the values
// the drawing functions use.
//   cubic Bezier: (1-t)^3 a + 3 (1-t)^2 t b + 3 (1-t) t^2 c + t^3 d
//   quadratic Bezier: (1-t)^2 a + 2 (1-t) t b + t^2 c
//   Catmull-Rom: 0.5 (2b + (c-a) t + (2a - 5b + 4c - d) t^2 + (3b - a - 3c + d) t^3)
float ofBezierPoint(float a, float b, float c, float d, float t);
float ofQuadBezierPoint(float a, float b, float c, float t);
float ofCurvePoint(float a, float b, float c, float d, float t);
