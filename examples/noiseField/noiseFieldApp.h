// A field of particles that drift along a flow given by 3D noise, leaving
// translucent trails. The trails live in the back buffer from frame to frame
// (auto-clear off): drivers that keep it across a swap, as Mesa's does, show
// them.
//   space       scatter the particles again (a new seed)
//   up / down   faster / slower
//   c           clear the trails
#pragma once

#include "rings.h"

class noiseFieldApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;

private:
    void scatter();

    static constexpr int kParticles = 3000;  // fixed storage: nothing is allocated per frame
    float x[kParticles] = {};
    float y[kParticles] = {};
    float prevX[kParticles] = {};
    float prevY[kParticles] = {};
    int seed = 1;
    float speed = 2.0f;
    bool clearNext = false;
};
