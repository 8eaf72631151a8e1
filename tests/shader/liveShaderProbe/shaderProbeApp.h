// The live shader test's sketch: a square drawn through the shader files
// beside it (square.vert, square.frag, from the working folder).
#pragma once

#include "rings.h"

class shaderProbeApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    ofShader shader;
};
