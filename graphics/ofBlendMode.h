// Blend modes: how what is drawn combines with what the frame holds, and the
// calls that choose one. Declarations only; the renderer does the blending.
#pragma once

// With s the colour drawn, a its alpha and d the frame's colour (each 0..1):
//   ALPHA     s * a + d * (1 - a)
//   ADD       s * a + d             (clamped to 1)
//   MULTIPLY  s * d + d * (1 - a)   (an opaque colour: s * d)
//   SCREEN    s * (1 - d) + d       (alpha ignored)
//   SUBTRACT  d - s * a             (clamped to 0)
enum ofBlendMode {
    OF_BLENDMODE_DISABLED = 0,
    OF_BLENDMODE_ALPHA,
    OF_BLENDMODE_ADD,
    OF_BLENDMODE_MULTIPLY,
    OF_BLENDMODE_SCREEN,
    OF_BLENDMODE_SUBTRACT
};

// Blends from here on in the mode given; OF_BLENDMODE_DISABLED is
// ofDisableBlendMode. ofEnableAlphaBlending is the same as the ALPHA mode.
void ofEnableBlendMode(ofBlendMode mode);
// No blending: what is drawn replaces what is there.
void ofDisableBlendMode();
