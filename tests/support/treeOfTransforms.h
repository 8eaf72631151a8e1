// A tree drawn as sketches draw trees, the transform-heavy case of the batch
// tests: branch i of a complete binary tree of n branches is turned from its
// parent, a line in its own colour, then its children from its end. Header
// only; draws through the runtime's calls.
#pragma once

#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

inline void drawTreeOfTransforms(int i, int n, float length) {
    if (i >= n) return;
    ofPushMatrix();
    ofRotate(static_cast<float>(i % 2 == 0 ? 17 + i % 11 : -(13 + i % 7)));
    ofSetColor((i * 7) % 256, 120 + (i * 13) % 136, (i * 29) % 256, 160 + i % 96);
    ofLine(0, 0, 0, -length);
    ofTranslate(0, -length);
    drawTreeOfTransforms(2 * i + 1, n, length * 0.78f);
    drawTreeOfTransforms(2 * i + 2, n, length * 0.78f);
    ofPopMatrix();
}
