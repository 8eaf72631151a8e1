// Materials: the surface handed to the renderer at begin(), the current
// colour's surface put back at end().
#include "graphics/ofMaterial.h"

#include "graphics/ofCurrentRenderer.h"

void ofMaterial::setDiffuseColor(const ofColor& c) {
    ofColorToUnit(c, params.diffuse);
}

void ofMaterial::setAmbientColor(const ofColor& c) {
    ofColorToUnit(c, params.ambient);
}

void ofMaterial::setSpecularColor(const ofColor& c) {
    ofColorToUnit(c, params.specular);
}

void ofMaterial::setEmissiveColor(const ofColor& c) {
    ofColorToUnit(c, params.emissive);
}

void ofMaterial::setShininess(float s) {
    params.shininess = s < 0.0f ? 0.0f : (s > 128.0f ? 128.0f : s);
}

void ofMaterial::begin() {
    ofGetCurrentRenderer().setMaterial(params);
}

void ofMaterial::end() {
    ofGetCurrentRenderer().setMaterial(ofMaterialParams());
}
