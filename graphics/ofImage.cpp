// FreeImage's start and the image shutdown hook. Touches only its flag; the
// only place that calls FreeImage_Initialise and FreeImage_DeInitialise.
#include "graphics/ofImage.h"

#include <FreeImage.h>

namespace {
bool bFreeImageInited = false;
}

void ofInitFreeImage() {
    if (bFreeImageInited) return;
    FreeImage_Initialise(FALSE);
    bFreeImageInited = true;
}

void ofCloseFreeImage() {
    if (bFreeImageInited) {
        FreeImage_DeInitialise();
        bFreeImageInited = false;
    }
}
