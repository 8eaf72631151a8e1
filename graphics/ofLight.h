// ofLight, a light for shapes drawn with normals (meshes, 3D shapes): a
// point light, a directional light or a spotlight, with its ambient, diffuse
// and specular colours. enable() sets it with the matrices in force (call it
// inside a camera's begin() for world positions); lighting itself is on while
// ofEnableLighting holds. On the fixed-function renderer this is GL's own
// per-vertex lighting. Up to 8 lights; touches the current renderer.
#pragma once

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofColor.h"
#include "utils/ofVec3f.h"

// Lighting on or off for what is drawn next (off by default). On, the
// current colour is each shape's material until an ofMaterial says otherwise.
void ofEnableLighting();
void ofDisableLighting();
bool ofGetLightingEnabled();

class ofLight {
public:
    ofLight();
    ~ofLight();
    ofLight(const ofLight&) = delete;  // each holds one of the renderer's lights
    ofLight& operator=(const ofLight&) = delete;

    void setPointLight();
    // Shining along its direction (see lookAt), from infinitely far.
    void setDirectional();
    // Shining along its direction within cutoff degrees (0 to 90).
    void setSpotlight(float cutoffDegrees = 45.0f, float exponent = 0.0f);

    void setPosition(float x, float y, float z) { setPosition(ofVec3f(x, y, z)); }
    void setPosition(const ofVec3f& p);
    ofVec3f getPosition() const;
    // Points it at target: its direction becomes target - position.
    void lookAt(const ofVec3f& target);

    // Colours 0..255; by default no ambient, white diffuse and specular.
    void setAmbientColor(const ofColor& c);
    void setDiffuseColor(const ofColor& c);
    void setSpecularColor(const ofColor& c);

    // On with its settings and the matrices as they are now; off.
    void enable();
    void disable();
    bool getIsEnabled() const { return enabled; }
    // Which of the renderer's lights it is (0..7), or -1 when all were taken.
    int getIndex() const { return index; }

private:
    ofLightParams params;
    int index = -1;
    bool enabled = false;
};
