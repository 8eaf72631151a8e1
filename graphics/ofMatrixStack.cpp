// The CPU matrix stack and the screen projection, with the same values and
// float conversions as the GL calls of the screen set-up.
#include "graphics/ofMatrixStack.h"

#include <cmath>

void ofMatrixStack::pushMatrix() {
    // The current matrix is stack[depth - 1]; a push on a full stack changes nothing.
    if (depth == kDepth) return;
    stack[depth] = stack[depth - 1];
    depth++;
}

void ofMatrixStack::popMatrix() {
    // The bottom entry stays, so there is always a current matrix.
    if (depth > 1) depth--;
}

void ofMatrixStack::setupScreen(int w, int h) {
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    // Half of the 60 degrees given to perspective below, in radians. At this distance the plane z
    // = 0 fills the view at one unit per pixel: h = 600 gives about 519.6.
    const float halfFov = 0.5235988f;
    const float halfH = 0.5f * static_cast<float>(h);
    const float dist = halfH / tanf(halfFov);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    projection.makeIdentity();
    projection.perspective(60.0, aspect, dist / 10.0f, dist * 10.0f);

    ofMatrix4x4& mv = modelview();
    mv.makeIdentity();
    const float halfW = 0.5f * static_cast<float>(w);
    mv.lookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);
    // Points are shifted by -h, then flipped, so y becomes h - y and 0 lies at the top.
    mv.scale(1.0f, -1.0f, 1.0f);
    mv.translate(0.0f, static_cast<float>(-h), 0.0f);
}

void ofMatrixStack::toWindow(float x, float y, int frameW, int frameH, float* wx, float* wy) const {
    float eye[4];
    float clip[4];
    get(OF_MATRIX_MODELVIEW).transform(x, y, 0.0f, eye);
    // Written out because transform assumes w = 1, while eye carries its own w.
    const ofMatrix4x4& p = get(OF_MATRIX_PROJECTION);
    for (int i = 0; i < 4; i++)
        clip[i] = p.m[i] * eye[0] + p.m[4 + i] * eye[1] + p.m[8 + i] * eye[2] + p.m[12 + i] * eye[3];
    // After the divide the visible range is -1 to 1; ny = 1 becomes window y 0.
    const float nx = clip[0] / clip[3];
    const float ny = clip[1] / clip[3];
    *wx = (nx * 0.5f + 0.5f) * static_cast<float>(frameW);
    *wy = static_cast<float>(frameH) - (ny * 0.5f + 0.5f) * static_cast<float>(frameH);
}
