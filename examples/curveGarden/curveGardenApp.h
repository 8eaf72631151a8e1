// A garden of curves: Bezier stems swaying in thick lines, petals shaped with
// Bezier vertices (filled, then outlined), a Catmull-Rom ribbon through
// drifting points, pollen points, HSB colours turning with time and titles
// in DejaVu Sans. Its frames depend on the time alone.
//   f      petals filled and outlined, or outlined only
//   +, -   thicker or thinner stems
#pragma once

#include "rings.h"

class curveGardenApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;

private:
    void drawRibbon(float t);
    void drawFlower(float x, float y, float radius, float hue, float t);

    ofTrueTypeFont title;
    ofTrueTypeFont caption;
    bool filledPetals = true;
    float stemWidth = 5.0f;
    char status[96] = "";
};
