// A sketch that draws in its library's colour, an image from its data
// folder and text in the font the runtime ships; a failed load logs a line.
#include "libSketch.h"

#include "palette.h"

void libSketch::setup() {
    ofBackground(0);
    stamp.loadImage("stamp.png");
    font.loadFont("fonts/DejaVuSans.ttf", 12);
}

void libSketch::draw() {
    ofSetHexColor(static_cast<int>(paletteColour(PALETTE_INDEX)));
    ofRect(0, 0, 32, 48);
    ofSetColor(255);
    stamp.draw(32, 0, 32, 48);
    font.drawString("ok", 2, 40);
}
