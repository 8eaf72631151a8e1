// SVG files of a vector frame, written as plain XML by the runtime itself: the
// background first as an element of its own, then one <g> per colour
// (vector/ofVectorLayers.h) holding that colour's shapes in drawing order.
// Each shape is one element, filled with no stroke or stroked with no fill;
// circles are <circle>, bitmap text the outlines of its pixels, images
// embedded PNG data. Written whole or not at all.
#pragma once

#include <string>

#include "vector/ofVectorFrame.h"

// The document as text. dpi > 0 gives the width and height in millimetres
// at that many pixels per inch (the drawing keeps its pixel coordinates);
// otherwise they are pixels.
std::string ofSvgDocument(const ofVectorFrame& frame, double dpi);

// Writes the document to path through a temporary name; false with one line
// in *error on failure, leaving nothing at path.
bool ofWriteSvg(const std::string& path, const ofVectorFrame& frame, double dpi, std::string* error);
