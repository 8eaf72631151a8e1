// Text in freeglut's 8x13 bitmap font, in the current colour, and its
// measurement.
#pragma once

#include <string>

#include "utils/ofRectangle.h"

// (x, y) is the left end of the first line's baseline, in drawing units
// (window pixels until transformed); the glyphs themselves are never rotated
// or scaled. '\n' starts a new line one font height lower.
void ofDrawBitmapString(const char* text, float x, float y);
void ofDrawBitmapString(const std::string& text, float x, float y);

// The rectangle round the ink text would have drawn at (x, y) (y downward,
// untransformed drawing units): the pixels the glyphs set, '\n' included;
// size 0 at (x, y) when nothing would be drawn. ofBitmapStringWidth and
// ofBitmapStringHeight are its size.
ofRectangle ofBitmapStringBoundingBox(const std::string& text, float x, float y);
float ofBitmapStringWidth(const std::string& text);
float ofBitmapStringHeight(const std::string& text);
