// Text in freeglut's 8x13 bitmap font, in the current colour.
#pragma once

#include <string>

// (x, y) is the left end of the first line's baseline, in drawing units
// (window pixels until transformed); the glyphs themselves are never rotated
// or scaled. '\n' starts a new line one font height lower.
void ofDrawBitmapString(const char* text, float x, float y);
void ofDrawBitmapString(const std::string& text, float x, float y);
