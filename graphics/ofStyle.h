#pragma once

#include <GL/glu.h>

#include "graphics/ofColor.h"

// The drawing settings in force.
class ofStyle {
public:
    ofStyle()
        : color(255.0f, 255.0f, 255.0f, 255.0f),
          windingMode(GLU_TESS_WINDING_ODD),
          auxMode(0),
          bAuxFlag(true),
          bBlending(false),
          bSmoothing(false),
          circleResolution(20),
          auxValue(1.0f) {}
    virtual ~ofStyle() {}

    ofColor color;    // 0..255 units
    int windingMode;  // tessellation winding rule for polygon drawing
    int auxMode;      // free slots for add-ons; the core never reads them
    bool bAuxFlag;
    bool bBlending;
    bool bSmoothing;
    int circleResolution;  // mirrors the last circle table built
    float auxValue;
};
