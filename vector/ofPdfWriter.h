// PDF files of vector frames through Cairo: one page per frame, the
// background first, then the shapes layer by layer as the SVG writer groups
// them (vector/ofVectorLayers.h); circles are Cairo arcs, images embedded.
// Written whole or not at all.
#pragma once

#include <string>
#include <vector>

#include "vector/ofVectorFrame.h"

// Pages of each frame's pixel size at dpi pixels per inch (72 when 0 or
// less: a pixel is a point). False with one line in *error on failure,
// leaving nothing at path.
bool ofWritePdf(const std::string& path, const std::vector<const ofVectorFrame*>& frames, double dpi,
                std::string* error);
