// A generative piece: a sunflower's seeds, 1,500 dots each turned from the
// last by an angle near the golden angle. The angle drifts slowly with time,
// and the pattern opens into spirals, closes into spokes and opens again;
// colours turn round the hue wheel. Its frames depend on the time alone.
#pragma once

#include "rings.h"

class phyllotaxisApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
};
