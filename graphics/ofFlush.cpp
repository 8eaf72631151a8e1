// ofFlush: the current renderer's flush.
#include "graphics/ofFlush.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

void ofFlush() {
    ofGetCurrentRenderer().flushForOwnGL();
}
