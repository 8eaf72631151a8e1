// A lit mesh turned by the mouse: a torus built as an ofMesh of positions,
// normals and indices, under a point light and a directional one, with a
// shiny material, beside a box, a sphere, a cone and a cylinder on a plane.
// Left-drag orbits, right-drag or the wheel zooms, middle-drag pans, a
// double-click puts the view back. Its frames depend on the time alone.
#pragma once

#include "rings.h"

class litTorusApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    ofMesh torus;
    ofEasyCam cam;
    ofLight lamp, sun;
    ofMaterial shiny;
};
