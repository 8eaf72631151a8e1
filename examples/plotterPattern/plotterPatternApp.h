// A pattern for a pen plotter: three families of harmonograph curves, one
// colour (one pen) each, outlines only, on white paper. The SVG that `s`
// saves holds one layer per pen and each curve as one polyline, the
// background a rectangle of its own to leave out. Its frames depend on the
// time alone: `plotterPattern-render --at 4 --format svg` is the same file.
//   s   save the frame as plotterPattern-<time stamp>.svg
#pragma once

#include "rings.h"

class plotterPatternApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;
};
