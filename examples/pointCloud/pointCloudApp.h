// 100,000 particles drawn as one ofVboMesh of points: a spiral galaxy of
// three arms, made once in setup and kept on the GPU, turned by transforms
// under a camera that circles it. Its frames depend on the time alone.
#pragma once

#include "rings.h"

class pointCloudApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    ofVboMesh stars;
    ofCamera cam;
};
