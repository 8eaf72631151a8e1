// The sketch's own library: a few colours by number.
#pragma once

// 0xRRGGBB of colour i (wrapping).
unsigned int paletteColour(int i);
// How many colours were looked up.
extern int paletteLookups;
