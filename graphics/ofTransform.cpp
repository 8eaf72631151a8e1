// Transforms: the GL model-view stack, one call each.
#include "graphics/ofTransform.h"

#include <GL/gl.h>

void ofPushMatrix() {
    glPushMatrix();
}

void ofPopMatrix() {
    glPopMatrix();
}

void ofTranslate(float x, float y, float z) {
    glTranslatef(x, y, z);
}

void ofRotate(float degrees) {
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
}

void ofScale(float x, float y, float z) {
    glScalef(x, y, z);
}
