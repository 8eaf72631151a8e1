// The layers of a vector frame: its shapes grouped by colour, one layer per
// colour in the order the colours first appear, the shapes of a layer in
// drawing order. A plotter takes one pen per layer. Shapes with a number
// that is not finite are left out, as the screen leaves them out. Touches
// nothing.
#pragma once

#include <string>
#include <vector>

#include "vector/ofVectorFrame.h"

struct ofVectorLayer {
    unsigned char rgba[4] = {0, 0, 0, 255};  // the colour, in 8-bit steps
    std::string id;                          // "colour-rrggbb", "-aNN" added for translucent ones
    std::vector<int> shapes;                 // indices into the frame's shapes
};

std::vector<ofVectorLayer> ofVectorLayersOf(const ofVectorFrame& frame);

// A component of 0..1 (or beyond, clamped) in 8-bit steps.
unsigned char ofVectorByte(float component);

// True when every number a file would write of the shape is finite.
bool ofVectorShapeIsFinite(const ofVectorShape& shape);
