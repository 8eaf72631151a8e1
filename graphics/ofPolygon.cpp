// Free polygons: vertices gathered in reused storage, filled by the current
// renderer (the GL one tessellates them) or outlined as a line strip or loop.
// A filled shape with a vertex that is not finite is dropped, with one
// warning per run. Curve vertices become vertices at the curve resolution.
// Touches this module's storage, tessVertices and the log.
#include "graphics/ofPolygon.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofCurves.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "utils/ofUtils.h"

namespace {

// x, y, 0 per vertex, as a tessellator takes them.
std::vector<double> shapeCoords;
int shapeVertexCount = 0;
bool bWarnedNonFinite = false;
// The run of ofCurveVertex points so far, x, y each; only the last four count.
float curveRun[8];
int curveRunCount = 0;
int runCurves = 0;  // curves the run has added

void endCurveRun() {
    curveRunCount = 0;
    runCurves = 0;
}

void addVertex(float x, float y) {
    shapeCoords.push_back(x);
    shapeCoords.push_back(y);
    shapeCoords.push_back(0.0);
    shapeVertexCount++;
}

bool lastVertex(float* x, float* y) {
    if (shapeVertexCount == 0) return false;
    const std::size_t k = static_cast<std::size_t>(shapeVertexCount - 1) * 3;
    *x = static_cast<float>(shapeCoords[k]);
    *y = static_cast<float>(shapeCoords[k + 1]);
    return true;
}

bool allFinite() {
    for (int i = 0; i < shapeVertexCount; i++) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        if (!std::isfinite(shapeCoords[k]) || !std::isfinite(shapeCoords[k + 1])) return false;
    }
    return true;
}

void fillShape() {
    // GLU's tessellator faults on such a vertex; no renderer can fill it.
    if (!allFinite()) {
        if (!bWarnedNonFinite) {
            ofLog(OF_LOG_WARNING, "ofEndShape: a filled shape with a vertex that is not a finite number is not drawn");
            bWarnedNonFinite = true;
        }
        return;
    }
    ofGetCurrentRenderer().fillPolygon(shapeCoords.data(), shapeVertexCount, currentStyle.windingMode);
}

void outlineShape(bool close) {
    for (int i = 0; i < shapeVertexCount; i++) {
        tessVertices.push_back(static_cast<float>(shapeCoords[static_cast<std::size_t>(i) * 3]));
        tessVertices.push_back(static_cast<float>(shapeCoords[static_cast<std::size_t>(i) * 3 + 1]));
    }
    ofDrawVertexArray(tessVertices.data(), shapeVertexCount, close ? OF_PRIMITIVE_LINE_LOOP : OF_PRIMITIVE_LINE_STRIP,
                      bSmoothHinted);
}

}  // namespace

void ofBeginShape() {
    // The storage keeps its capacity: later shapes of the same size allocate
    // nothing.
    if (shapeCoords.capacity() == 0) {
        constexpr std::size_t kVertices = 256;
        shapeCoords.reserve(3 * kVertices);
        tessVertices.reserve(kVertices * 6);  // two floats per corner, three corners per vertex
    }
    shapeCoords.clear();
    tessVertices.clear();
    shapeVertexCount = 0;
    endCurveRun();
}

void ofVertex(float x, float y) {
    endCurveRun();
    addVertex(x, y);
}

void ofVertex(const ofVec3f& p) {
    ofVertex(p.x, p.y);
}

void ofBezierVertex(float cx0, float cy0, float cx1, float cy1, float x, float y) {
    endCurveRun();
    float x0 = 0.0f;
    float y0 = 0.0f;
    if (!lastVertex(&x0, &y0)) {
        addVertex(x, y);
        return;
    }
    const int n = currentStyle.curveResolution;
    for (int i = 1; i <= n; i++) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        addVertex(ofBezierPoint(x0, cx0, cx1, x, t), ofBezierPoint(y0, cy0, cy1, y, t));
    }
}

void ofBezierVertex(const ofVec3f& c0, const ofVec3f& c1, const ofVec3f& p) {
    ofBezierVertex(c0.x, c0.y, c1.x, c1.y, p.x, p.y);
}

void ofQuadBezierVertex(float cx, float cy, float x, float y) {
    endCurveRun();
    float x0 = 0.0f;
    float y0 = 0.0f;
    if (!lastVertex(&x0, &y0)) {
        addVertex(x, y);
        return;
    }
    const int n = currentStyle.curveResolution;
    for (int i = 1; i <= n; i++) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        addVertex(ofQuadBezierPoint(x0, cx, x, t), ofQuadBezierPoint(y0, cy, y, t));
    }
}

void ofQuadBezierVertex(const ofVec3f& c, const ofVec3f& p) {
    ofQuadBezierVertex(c.x, c.y, p.x, p.y);
}

void ofCurveVertex(float x, float y) {
    if (curveRunCount == 4) {
        for (int i = 0; i < 6; i++) curveRun[i] = curveRun[i + 2];
        curveRunCount = 3;
    }
    float* slot = &curveRun[static_cast<std::size_t>(curveRunCount) * 2];
    slot[0] = x;
    slot[1] = y;
    curveRunCount++;
    if (curveRunCount < 4) return;

    const float* p = curveRun;
    const int n = currentStyle.curveResolution;
    // The run's first curve starts at its second point; later ones start
    // where the one before ended.
    const bool first = runCurves == 0;
    for (int i = first ? 0 : 1; i <= n; i++) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        addVertex(ofCurvePoint(p[0], p[2], p[4], p[6], t), ofCurvePoint(p[1], p[3], p[5], p[7], t));
    }
    runCurves++;
}

void ofCurveVertex(const ofVec3f& p) {
    ofCurveVertex(p.x, p.y);
}

void ofEndShape(bool close) {
    tessVertices.clear();
    if (shapeVertexCount >= 2) {
        if (ofGetFill()) {
            if (shapeVertexCount >= 3) fillShape();
        } else {
            outlineShape(close);
        }
    }
    shapeCoords.clear();
    shapeVertexCount = 0;
    endCurveRun();
}
