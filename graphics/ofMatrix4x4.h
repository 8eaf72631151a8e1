// ofMatrix4x4, a 4x4 float matrix kept on the CPU beside GL's own stacks, with
// the arithmetic Mesa and GLU use, so that its values are bit for bit those
// glGetFloatv reports. Touches nothing but its own storage.
#pragma once

class ofMatrix4x4 {
public:
    // Column-major, as GL keeps it: element (row, col) is m[col * 4 + row].
    float m[16];
    // Set once a general matrix was multiplied in (a projection, a look-at):
    // Mesa multiplies affine matrices without their last row, which differs
    // from the full product in the sign of zeros, so the mirror must know.
    bool general;

    ofMatrix4x4() { makeIdentity(); }

    void makeIdentity();
    // Takes the 16 column-major values as they are; GL then multiplies into
    // them in full, as it does after any matrix it cannot classify.
    void load(const float* values);
    // this = this * b, in Mesa's order of float operations.
    void multiply(const float* b);
    void translate(float x, float y, float z);
    void scale(float x, float y, float z);
    // Degrees about the axis (x, y, z), which need not be of unit length.
    void rotate(float degrees, float x, float y, float z);
    // GLU's gluPerspective: built in double, handed over as floats.
    void perspective(double fovyDegrees, double aspect, double zNear, double zFar);
    // GLU's gluLookAt: computed in float, ending with a double translation.
    void lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ, double upX,
                double upY, double upZ);

    // The image of (x, y, z, 1): out receives x, y, z, w.
    void transform(float x, float y, float z, float* out) const;
};
