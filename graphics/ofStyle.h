// ofStyle, the drawing settings in force (the live one is currentStyle in
// ofGraphics). Header only.
#pragma once

#include "graphics/ofColor.h"

// Winding rules for filled polygons, with GLU's values (GLU_TESS_WINDING_ODD
// and so on), so that code naming GLU's constants keeps working.
enum ofPolyWindingMode {
    OF_POLY_WINDING_ODD = 100130,
    OF_POLY_WINDING_NONZERO = 100131,
    OF_POLY_WINDING_POSITIVE = 100132,
    OF_POLY_WINDING_NEGATIVE = 100133,
    OF_POLY_WINDING_ABS_GEQ_TWO = 100134
};

class ofStyle {
public:
    ofStyle()
        : color(255.0f, 255.0f, 255.0f, 255.0f),
          windingMode(OF_POLY_WINDING_ODD),
          auxMode(0),
          bAuxFlag(true),
          bBlending(false),
          bSmoothing(false),
          circleResolution(20),
          auxValue(1.0f),
          lineWidth(1.0f),
          curveResolution(32),
          rectMode(0) {}
    virtual ~ofStyle() {}

    ofColor color;    // 0..255 units
    int windingMode;  // tessellation winding rule for polygon drawing
    int auxMode;      // free slots for add-ons; the core never reads them
    bool bAuxFlag;
    bool bBlending;
    bool bSmoothing;
    int circleResolution;  // mirrors the last circle table built; 20 until then, though ofCircle builds 22
    float auxValue;
    float lineWidth;      // lines, outlines and points, in pixels
    int curveResolution;  // line segments per curve (ofBezier, ofCurve, curve vertices)
    int rectMode;         // an ofRectMode (graphics/ofRectMode.h): what (x, y) of a rectangle or image is
};
