// Transforms of the drawing coordinates, applied to the current renderer's
// model-view matrix that ofSetupScreen leaves current; each frame starts from
// the pixel grid.
#pragma once

void ofPushMatrix();
void ofPopMatrix();  // a pop with nothing pushed leaves the matrix as it is
void ofTranslate(float x, float y, float z = 0.0f);
// About the z axis through the current origin. With y downward, positive
// angles turn clockwise on the screen (from +x toward +y).
void ofRotate(float degrees);
// Turns about an axis through the origin: x, y or z, or any (x, y, z), which
// need not be of unit length; right-handed, in degrees.
void ofRotate(float degrees, float x, float y, float z);
void ofRotateX(float degrees);
void ofRotateY(float degrees);
void ofRotateZ(float degrees);
void ofScale(float x, float y, float z = 1.0f);
// Replace the model-view matrix: with the identity (drawing units become the
// projection's own, no longer pixels), or with 16 floats in GL's column-major
// order (as ofGetCurrentRenderer().getCurrentMatrix reads them back).
void ofLoadIdentityMatrix();
void ofLoadMatrix(const float* values);
