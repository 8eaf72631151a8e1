// A sketch that draws in its library's colour, an image from its data
// folder and text in the font the runtime ships.
#pragma once
#include "rings.h"

class libSketch : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    ofImage stamp;
    ofTrueTypeFont font;
};
