// Arcs: corners computed into static storage and drawn by the current
// renderer as a fan (filled) or a strip (outlined). Allocates nothing.
#include "graphics/ofArc.h"

#include <cmath>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"

namespace {
constexpr int kMaxSegments = 1024;         // the circle table's largest resolution
float arcCorners[2 * (kMaxSegments + 2)];  // the centre and every corner of the longest arc
}  // namespace

void ofDrawArc(float x, float y, float rx, float ry, float from, float to) {
    float sweep = to - from;
    if (!std::isfinite(sweep) || !std::isfinite(from)) return;
    if (sweep > 360.0f) sweep = 360.0f;
    if (sweep < -360.0f) sweep = -360.0f;
    const int full = ofGetCircleResolution();
    int segments = static_cast<int>(std::ceil(static_cast<float>(full) * std::fabs(sweep) / 360.0f));
    if (segments < 1) segments = 1;
    if (segments > kMaxSegments) segments = kMaxSegments;

    const bool filled = ofGetFill();
    int n = 0;
    if (filled) {
        arcCorners[n++] = x;
        arcCorners[n++] = y;
    }
    const float start = from * 0.017453292519943295f;
    const float step = sweep * 0.017453292519943295f / static_cast<float>(segments);
    for (int i = 0; i <= segments; i++) {
        const float a = start + step * static_cast<float>(i);
        arcCorners[n++] = x + rx * std::cos(a);
        arcCorners[n++] = y + ry * std::sin(a);
    }
    ofDrawVertexArray(arcCorners, n / 2, filled ? OF_PRIMITIVE_TRIANGLE_FAN : OF_PRIMITIVE_LINE_STRIP,
                      bSmoothHinted && !filled);
}
