// The spectrum in the browser build: nothing plays in a page, so it is all
// zeros, said once on the console. Touches stdout once.
#include <cstdio>

#include "sound/ofSoundSpectrum.h"

namespace {
float bands[8192];
}  // namespace

float* ofSoundGetSpectrum(int nBands) {
    static bool said = false;
    (void)nBands;
    if (!said) {
        said = true;
        std::printf("ofSoundGetSpectrum: sound is not in the browser build; the spectrum stays at zero\n");
    }
    return bands;
}
