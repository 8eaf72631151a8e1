// Lights: the renderer's eight lights handed out to ofLight objects, and the
// lighting switch with its default surface, the current colour.
#include "graphics/ofLight.h"

#include "graphics/ofCurrentRenderer.h"

namespace {

// Shares eight renderer slots among ofLight objects: a light takes the lowest free slot when
// constructed and gives it back when destroyed. The setters only fill in the light's own
// parameters, which enable() passes to the current renderer under that slot number, so call
// enable() again after changing a setting. A light built while all slots are held keeps index -1,
// and its enable() and disable() do nothing.
bool lighting = false;
bool taken[8] = {false, false, false, false, false, false, false, false};

}  // namespace

void ofEnableLighting() {
    lighting = true;
    ofBaseRenderer& r = ofGetCurrentRenderer();
    r.setLighting(true);
    r.setMaterial(ofMaterialParams());
}

void ofDisableLighting() {
    lighting = false;
    ofGetCurrentRenderer().setLighting(false);
}

bool ofGetLightingEnabled() {
    return lighting;
}

ofLight::ofLight() {
    for (int i = 0; i < 8; i++) {
        if (!taken[i]) {
            taken[i] = true;
            index = i;
            break;
        }
    }
}

ofLight::~ofLight() {
    if (index < 0) return;
    // Switched off while the slot is still held, so the next light given this number does not find
    // it lit.
    if (enabled) disable();
    taken[index] = false;
}

void ofLight::setPointLight() {
    params.type = OF_LIGHT_POINT;
}

void ofLight::setDirectional() {
    params.type = OF_LIGHT_DIRECTIONAL;
}

void ofLight::setSpotlight(float cutoffDegrees, float exponent) {
    params.type = OF_LIGHT_SPOT;
    // Kept within 0 to 90 degrees: 120 becomes 90 and -5 becomes 0.
    params.cutoff = cutoffDegrees < 0.0f ? 0.0f : (cutoffDegrees > 90.0f ? 90.0f : cutoffDegrees);
    params.exponent = exponent < 0.0f ? 0.0f : (exponent > 128.0f ? 128.0f : exponent);
}

void ofLight::setPosition(const ofVec3f& p) {
    params.position[0] = p.x;
    params.position[1] = p.y;
    params.position[2] = p.z;
}

ofVec3f ofLight::getPosition() const {
    return ofVec3f(params.position[0], params.position[1], params.position[2]);
}

void ofLight::lookAt(const ofVec3f& target) {
    // Uses the position as it is now, so call setPosition() first; moving the light later leaves
    // the direction unchanged.
    const ofVec3f d = (target - getPosition()).getNormalized();
    params.direction[0] = d.x;
    params.direction[1] = d.y;
    params.direction[2] = d.z;
}

void ofLight::setAmbientColor(const ofColor& c) {
    ofColorToUnit(c, params.ambient);
}

void ofLight::setDiffuseColor(const ofColor& c) {
    ofColorToUnit(c, params.diffuse);
}

void ofLight::setSpecularColor(const ofColor& c) {
    ofColorToUnit(c, params.specular);
}

void ofLight::enable() {
    if (index < 0) return;
    ofGetCurrentRenderer().setLight(index, &params);
    enabled = true;
}

void ofLight::disable() {
    if (index < 0) return;
    ofGetCurrentRenderer().setLight(index, nullptr);
    enabled = false;
}
