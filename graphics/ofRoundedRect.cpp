// Rounded rectangles: the four corner arcs computed into static storage and
// drawn by the current renderer as one fan (filled, about the centre) or
// one loop (outlined). Allocates nothing.
#include "graphics/ofRoundedRect.h"

#include <algorithm>
#include <cmath>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofRectMode.h"
#include "graphics/ofShapes.h"

namespace {
constexpr int kMaxCornerSegments = 256;  // a quarter of the circle table's largest resolution
// The centre, four corners of the longest arcs and the first corner again.
float roundedCorners[2 * (4 * (kMaxCornerSegments + 1) + 2)];
}  // namespace

void ofDrawRectRounded(float x, float y, float w, float h, float r) {
    float left;
    float top;
    ofRectModeCorner(x, y, w, h, left, top);
    // From here on a rectangle with w, h >= 0.
    if (w < 0.0f) {
        left += w;
        w = -w;
    }
    if (h < 0.0f) {
        top += h;
        h = -h;
    }
    r = std::min(r, std::min(w, h) * 0.5f);
    if (!(r > 0.0f)) {
        const ofRectMode mode = ofGetRectMode();
        ofSetRectMode(OF_RECTMODE_CORNER);
        ofRect(left, top, w, h);
        ofSetRectMode(mode);
        return;
    }
    int segments = (ofGetCircleResolution() + 3) / 4;
    segments = std::max(1, std::min(segments, kMaxCornerSegments));

    const bool filled = ofGetFill();
    int n = 0;
    if (filled) {
        roundedCorners[n++] = left + w * 0.5f;
        roundedCorners[n++] = top + h * 0.5f;
    }
    // Corner centres clockwise on screen from the bottom right, each arc a
    // quarter turn on from the last: 0..90, 90..180, 180..270, 270..360 degrees.
    const float cx[4] = {left + w - r, left + r, left + r, left + w - r};
    const float cy[4] = {top + h - r, top + h - r, top + r, top + r};
    const float quarter = 1.5707963267948966f;
    for (int c = 0; c < 4; c++) {
        for (int i = 0; i <= segments; i++) {
            const float a = quarter * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(segments));
            roundedCorners[n++] = cx[c] + r * std::cos(a);
            roundedCorners[n++] = cy[c] + r * std::sin(a);
        }
    }
    if (filled) {
        // Back to the first corner, closing the fan.
        roundedCorners[n] = roundedCorners[2];
        roundedCorners[n + 1] = roundedCorners[3];
        n += 2;
    }
    ofDrawVertexArray(roundedCorners, n / 2, filled ? OF_PRIMITIVE_TRIANGLE_FAN : OF_PRIMITIVE_LINE_LOOP,
                      bSmoothHinted && !filled);
}
