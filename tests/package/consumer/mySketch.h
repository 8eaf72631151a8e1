// The outside project's sketch class, built against the installed runtime.
#pragma once

#include "rings.h"

class mySketch : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
};
