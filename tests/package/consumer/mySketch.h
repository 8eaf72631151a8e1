#pragma once

#include "rings.h"

class mySketch : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
};
