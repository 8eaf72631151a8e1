// A fragment-shader plasma under a trail of orbiting dots kept in a buffer.
#pragma once

#include "rings.h"

class plasmaTrailApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    void stepTrail();
    ofShader plasma;
    ofFbo trail;
    int steps = 0;  // trail steps drawn: one per 1/60 s of the clock
};
