// The sketch's own library: a few colours by number, and a count of the
// lookups (a global of the library's, which a shared object can reach only
// from position-independent code).
#include "palette.h"

namespace {
const unsigned int kColours[] = {0x264653, 0x2a9d8f, 0xe9c46a, 0xf4a261, 0xe76f51};
}

int paletteLookups = 0;

unsigned int paletteColour(int i) {
    paletteLookups++;
    const int n = static_cast<int>(sizeof kColours / sizeof kColours[0]);
    return kColours[((i % n) + n) % n];
}
