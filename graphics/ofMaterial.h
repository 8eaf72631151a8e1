// ofMaterial, the surface of what is drawn between begin() and end() under
// lighting: diffuse, ambient, specular and emissive colours and shininess.
// Outside, the current colour is the surface. Touches the current renderer.
#pragma once

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofColor.h"

class ofMaterial {
public:
    // Colours 0..255. By default a grey diffuse (204), ambient 51, no
    // specular highlight, no light of its own.
    void setDiffuseColor(const ofColor& c);
    void setAmbientColor(const ofColor& c);
    void setSpecularColor(const ofColor& c);
    void setEmissiveColor(const ofColor& c);
    // The highlight's sharpness, 0 to 128.
    void setShininess(float shininess);
    float getShininess() const { return params.shininess; }

    void begin();
    void end();

private:
    ofMaterialParams params{false};
};
