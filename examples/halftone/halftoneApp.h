// Images and pixels: a photograph read pixel by pixel into a halftone of
// dots, each as large as its cell is bright and of its colour, with a wave
// of light sweeping across in time. The photograph itself sits in a corner.
//   mouse y   the size of the cells      g   colour or grey dots
#pragma once

#include "rings.h"

class halftoneApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;

private:
    ofImage photo;
    bool grey = false;
};
