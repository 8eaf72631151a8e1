#include "graphics/ofImage.h"

#include <FreeImage.h>

namespace {
bool bFreeImageInited = false;
}

void ofCloseFreeImage() {
    if (bFreeImageInited) {
        FreeImage_DeInitialise();
        bFreeImageInited = false;
    }
}
