// Free polygons: vertices gathered in reused storage, filled by the current
// renderer (the GL one tessellates them) or outlined as a line strip or loop.
// A filled shape with a vertex that is not finite is dropped, with one
// warning per run. Touches this module's storage, tessVertices and the log.
#include "graphics/ofPolygon.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "utils/ofUtils.h"

namespace {

// x, y, 0 per vertex, as a tessellator takes them.
std::vector<double> shapeCoords;
int shapeVertexCount = 0;
bool bWarnedNonFinite = false;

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
}

void ofVertex(float x, float y) {
    shapeCoords.push_back(x);
    shapeCoords.push_back(y);
    shapeCoords.push_back(0.0);
    shapeVertexCount++;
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
}
