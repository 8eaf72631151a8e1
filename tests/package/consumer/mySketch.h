#pragma once

#include "app/ofBaseApp.h"

class mySketch : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
};
