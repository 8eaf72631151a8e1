// Transforms: the current renderer's model-view stack, one call each.
#include "graphics/ofTransform.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

// Each call fetches the current renderer afresh and forwards to it, so no matrix state is kept
// here.
void ofPushMatrix() {
    ofGetCurrentRenderer().pushMatrix();
}

void ofPopMatrix() {
    ofGetCurrentRenderer().popMatrix();
}

void ofTranslate(float x, float y, float z) {
    ofGetCurrentRenderer().translate(x, y, z);
}

// Same turn as ofRotateZ: 90 degrees takes (1, 0) to (0, 1).
void ofRotate(float degrees) {
    ofGetCurrentRenderer().rotate(degrees, 0.0f, 0.0f, 1.0f);
}

void ofRotate(float degrees, float x, float y, float z) {
    ofGetCurrentRenderer().rotate(degrees, x, y, z);
}

void ofRotateX(float degrees) {
    ofGetCurrentRenderer().rotate(degrees, 1.0f, 0.0f, 0.0f);
}

void ofRotateY(float degrees) {
    ofGetCurrentRenderer().rotate(degrees, 0.0f, 1.0f, 0.0f);
}

void ofRotateZ(float degrees) {
    ofGetCurrentRenderer().rotate(degrees, 0.0f, 0.0f, 1.0f);
}

// Order matters: after ofTranslate(10, 0), ofScale(2, 2) puts x = 3 at 16; scaling first gives 26.
void ofScale(float x, float y, float z) {
    ofGetCurrentRenderer().scale(x, y, z);
}

void ofLoadIdentityMatrix() {
    ofGetCurrentRenderer().loadIdentityMatrix();
}

// Passed on unchecked; in column-major order the translation sits in values[12] to values[14].
void ofLoadMatrix(const float* values) {
    ofGetCurrentRenderer().loadMatrix(values);
}
