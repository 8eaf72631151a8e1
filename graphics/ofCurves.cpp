// Curves as polylines: each curve's corners computed into fixed storage (so
// drawing allocates nothing) and drawn as a line strip by the current
// renderer. Touches the current style's curve resolution.
#include "graphics/ofCurves.h"

#include <cstddef>

#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"

namespace {

// Sizes curveCorners: n segments need n + 1 corners of two floats each, so the highest resolution
// fills the array exactly.
constexpr int kMaxResolution = 1024;
float curveCorners[(kMaxResolution + 1) * 2];

float* cornerAt(int i) {
    return &curveCorners[static_cast<std::size_t>(i) * 2];
}

// The division gives exactly 0 at i = 0 and exactly 1 at i = resolution, so a curve's last corner
// falls on its end point without accumulated drift.
float stepT(int i, int resolution) {
    return static_cast<float>(i) / static_cast<float>(resolution);
}

void drawCorners(int resolution) {
    ofDrawVertexArray(curveCorners, resolution + 1, OF_PRIMITIVE_LINE_STRIP, bSmoothHinted);
}

}  // namespace

// The drawing loops divide by this value and index curveCorners up to it: 0 would divide by zero,
// and more than kMaxResolution would write past the array.
void ofSetCurveResolution(int resolution) {
    if (resolution < 1) resolution = 1;
    if (resolution > kMaxResolution) resolution = kMaxResolution;
    currentStyle.curveResolution = resolution;
}

int ofGetCurveResolution() {
    return currentStyle.curveResolution;
}

// The weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8, 1/8, so 0, 100, 100, 0 gives 75: the
// controls pull the curve without it reaching them.
float ofBezierPoint(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

float ofQuadBezierPoint(float a, float b, float c, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * b + t * t * c;
}

// At t = 0 only b remains and at t = 1 only c; the slope at b is (c - a) / 2, so curves sharing
// successive points join smoothly.
float ofCurvePoint(float a, float b, float c, float d, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f *
           (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (3.0f * b - a - 3.0f * c + d) * t3);
}

// Each call overwrites the shared corners from the start, then draws them before returning.
void ofBezier(float x0, float y0, float cx0, float cy0, float cx1, float cy1, float x1, float y1) {
    const int n = currentStyle.curveResolution;
    for (int i = 0; i <= n; i++) {
        const float t = stepT(i, n);
        float* corner = cornerAt(i);
        corner[0] = ofBezierPoint(x0, cx0, cx1, x1, t);
        corner[1] = ofBezierPoint(y0, cy0, cy1, y1, t);
    }
    drawCorners(n);
}

void ofBezier(const ofVec3f& p0, const ofVec3f& c0, const ofVec3f& c1, const ofVec3f& p1) {
    ofBezier(p0.x, p0.y, c0.x, c0.y, c1.x, c1.y, p1.x, p1.y);
}

void ofCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    const int n = currentStyle.curveResolution;
    for (int i = 0; i <= n; i++) {
        const float t = stepT(i, n);
        float* corner = cornerAt(i);
        corner[0] = ofCurvePoint(x0, x1, x2, x3, t);
        corner[1] = ofCurvePoint(y0, y1, y2, y3, t);
    }
    drawCorners(n);
}

void ofCurve(const ofVec3f& p0, const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3) {
    ofCurve(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}
