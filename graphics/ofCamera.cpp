// Cameras: the projection and view built with GLU's arithmetic (the CPU
// matrices'), loaded into the current renderer, and the frame's own put
// back at the end.
#include "graphics/ofCamera.h"

#include <cmath>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

namespace {

// The distance at which a 60 degree view of a frame h pixels high shows one
// unit a pixel, as the pixel projection does.
float screenDistance() {
    const int h = ofGetCurrentRenderer().getFrameHeight();
    return 0.5f * static_cast<float>(h > 0 ? h : 768) / std::tan(0.5235988f);
}

}  // namespace

void ofCamera::setPosition(const ofVec3f& p) {
    position = p;
    positionSet = true;
}

ofVec3f ofCamera::getPosition() const {
    return positionSet ? position : ofVec3f(0, 0, screenDistance());
}

void ofCamera::lookAt(const ofVec3f& t, const ofVec3f& u) {
    target = t;
    up = u;
}

float ofCamera::getNearClip() const {
    if (nearClip > 0.0f) return nearClip;
    const float d = getPosition().distance(target);
    return d > 0.0f ? d / 10.0f : 1.0f;
}

float ofCamera::getFarClip() const {
    if (farClip > 0.0f) return farClip;
    const float d = getPosition().distance(target);
    return d > 0.0f ? d * 10.0f : 10000.0f;
}

ofMatrix4x4 ofCamera::getProjectionMatrix(int w, int h) const {
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    ofMatrix4x4 p;
    const float n = getNearClip(), f = getFarClip();
    if (!ortho) {
        p.perspective(fov, static_cast<double>(w) / static_cast<double>(h), n, f);
        return p;
    }
    // glOrtho of the frame centred on the view, one unit a pixel.
    const float values[16] = {
        2.0f / static_cast<float>(w), 0, 0, 0, 0, 2.0f / static_cast<float>(h), 0, 0, 0, 0, -2.0f / (f - n), 0, 0, 0,
        -(f + n) / (f - n),           1};
    p.load(values);
    return p;
}

ofMatrix4x4 ofCamera::getModelViewMatrix() const {
    const ofVec3f eye = getPosition();
    ofMatrix4x4 v;
    v.lookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
    return v;
}

void ofCamera::begin() {
    if (active) return;
    ofBaseRenderer& r = ofGetCurrentRenderer();
    savedProjection = r.getCurrentMatrix(OF_MATRIX_PROJECTION);
    r.pushMatrix();
    r.loadProjectionMatrix(getProjectionMatrix(r.getFrameWidth(), r.getFrameHeight()).m);
    r.loadMatrix(getModelViewMatrix().m);
    active = true;
}

void ofCamera::end() {
    if (!active) return;
    ofBaseRenderer& r = ofGetCurrentRenderer();
    r.loadProjectionMatrix(savedProjection.m);
    r.popMatrix();
    active = false;
}
