// The live tests' sketch class: members whose values the tests read off the
// window (and edit in copies of this file) to see what survives a reload.
#pragma once

#include "rings.h"

class liveProbeApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;

    int kept = 7;    // drawn as a bar kept * 10 px wide
    int setups = 0;  // setup runs on this object, drawn as a bar setups * 10 px wide
};
