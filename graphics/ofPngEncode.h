// PNG encoding into memory through libpng, for pictures embedded in other
// files (the SVG writer's images). Touches only the buffers it is given.
#pragma once

#include <vector>

// w x h RGBA8 pixels, top row first, as a PNG with alpha in out (replaced).
// False when libpng fails.
bool ofEncodePng(const unsigned char* rgba, int w, int h, std::vector<unsigned char>& out);
