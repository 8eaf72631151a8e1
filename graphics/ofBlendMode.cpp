// Blend modes through the current renderer, kept in the style as blending on
// or off. Touches the style and the renderer.
#include "graphics/ofBlendMode.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"

void ofEnableBlendMode(ofBlendMode mode) {
    ofGetCurrentRenderer().setBlendMode(mode);
    currentStyle.bBlending = mode != OF_BLENDMODE_DISABLED;
}

void ofDisableBlendMode() {
    ofEnableBlendMode(OF_BLENDMODE_DISABLED);
}
