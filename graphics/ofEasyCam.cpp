// The easy camera: the mouse's movement between two begin() calls, while a
// button is held, turns, zooms or pans; the position follows from the target,
// the distance and the orbit.
#include "graphics/ofEasyCam.h"

#include <Poco/Delegate.h>

#include <cmath>

#include "app/ofAppRunner.h"
#include "app/ofInputState.h"
#include "utils/ofUtils.h"

namespace {
constexpr float kDegreesPerPixel = 0.4f;
constexpr float kZoomPerPixel = 0.005f;  // e-fold of distance per 200 pixels
constexpr float kZoomPerNotch = 0.1f;
constexpr int kDoubleClickMillis = 300;

float defaultDistance() {
    const int h = ofGetHeight();
    return 0.5f * static_cast<float>(h > 0 ? h : 768) / std::tan(0.5235988f);
}
}  // namespace

ofEasyCam::ofEasyCam() {
    ofEvents.mouseScrolled += Poco::delegate(this, &ofEasyCam::onScroll);
}

ofEasyCam::~ofEasyCam() {  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
    ofEvents.mouseScrolled -= Poco::delegate(this, &ofEasyCam::onScroll);
}

void ofEasyCam::setDistance(float d) {
    distance = d > 0.0f ? d : 0.0f;
}

float ofEasyCam::getDistance() const {
    return distance > 0.0f ? distance : defaultDistance();
}

void ofEasyCam::setTarget(const ofVec3f& t) {
    target = t;
}

void ofEasyCam::setOrbit(float yawDegrees, float pitchDegrees) {
    yaw = yawDegrees;
    pitch = pitchDegrees < -89.0f ? -89.0f : (pitchDegrees > 89.0f ? 89.0f : pitchDegrees);
}

void ofEasyCam::reset() {
    distance = 0.0f;
    target = ofVec3f();
    yaw = 0.0f;
    pitch = 0.0f;
}

void ofEasyCam::scrolled(float scrollY) {
    if (!mouseInput) return;
    setDistance(getDistance() * std::exp(-kZoomPerNotch * scrollY));
}

void ofEasyCam::onScroll(ofMouseScrollEventArgs& args) {
    scrolled(args.scrollY);
}

void ofEasyCam::readMouse() {
    const int x = ofGetMouseX(), y = ofGetMouseY();
    const float dx = static_cast<float>(x - lastX), dy = static_cast<float>(y - lastY);
    bool now[3];
    for (int b = 0; b < 3; b++) now[b] = ofGetMousePressed(b);
    if (mouseInput) {
        // A new press of the left button soon after the last one resets.
        if (now[0] && !held[0]) {
            const int t = ofGetElapsedTimeMillis();
            if (t - lastPressMillis < kDoubleClickMillis) {
                reset();
                lastPressMillis = -100000;
            } else {
                lastPressMillis = t;
            }
        } else if (now[0] && held[0]) {
            setOrbit(yaw - dx * kDegreesPerPixel, pitch + dy * kDegreesPerPixel);
        }
        if (now[2] && held[2]) setDistance(getDistance() * std::exp(kZoomPerPixel * dy));
        if (now[1] && held[1]) {
            // The target moves with the mouse, in the plane facing the camera,
            // as far as the plane at the target's distance moves a pixel.
            const float perPixel = 2.0f * getDistance() * std::tan(0.5f * fov * 0.017453293f) /
                                   static_cast<float>(ofGetHeight() > 0 ? ofGetHeight() : 768);
            const float ry = yaw * 0.017453293f;
            const ofVec3f right(std::cos(ry), 0, -std::sin(ry));
            const ofVec3f forward = (target - getPosition()).getNormalized();
            const ofVec3f upOnScreen = right.getCrossed(forward).getNormalized();
            target = target - right * (dx * perPixel) + upOnScreen * (dy * perPixel);
        }
    }
    lastX = x;
    lastY = y;
    for (int b = 0; b < 3; b++) held[b] = now[b];
}

void ofEasyCam::place() {
    const float ry = yaw * 0.017453293f, rp = pitch * 0.017453293f;
    const float d = getDistance();
    position = target + ofVec3f(d * std::cos(rp) * std::sin(ry), d * std::sin(rp), d * std::cos(rp) * std::cos(ry));
    positionSet = true;
    up = ofVec3f(0, 1, 0);
}

void ofEasyCam::begin() {
    readMouse();
    place();
    ofCamera::begin();
}
