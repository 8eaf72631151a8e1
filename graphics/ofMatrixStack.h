// ofMatrixStack, the model-view stack and projection of a frame kept on the
// CPU with GL's rules (32 levels; a push past them or a pop of the last level
// does nothing), and the screen projection every frame starts from. Touches
// only its own storage.
#pragma once

#include "graphics/ofMatrix4x4.h"

enum ofMatrixMode {
    OF_MATRIX_MODELVIEW = 0,
    OF_MATRIX_PROJECTION = 1
};

class ofMatrixStack {
public:
    static constexpr int kDepth = 32;  // GL's model-view stack depth in Mesa

    void pushMatrix();
    void popMatrix();
    void translate(float x, float y, float z) { modelview().translate(x, y, z); }
    void rotate(float degrees, float x, float y, float z) { modelview().rotate(degrees, x, y, z); }
    void scale(float x, float y, float z) { modelview().scale(x, y, z); }
    void loadIdentity() { modelview().makeIdentity(); }
    void loadMatrix(const float* values) { modelview().load(values); }
    void loadProjection(const float* values) { projection.load(values); }

    // The pixel projection of a w x h frame: a 60 degree perspective whose
    // plane z = 0 maps one unit to one pixel, origin top-left, y downward.
    // Sizes of 0 or less count as 1.
    void setupScreen(int w, int h);

    ofMatrix4x4& modelview() { return stack[depth - 1]; }
    const ofMatrix4x4& get(ofMatrixMode mode) const {
        return mode == OF_MATRIX_PROJECTION ? projection : stack[depth - 1];
    }
    int getDepth() const { return depth; }

    // Where (x, y, 0) of the drawing units lands in a frameW x frameH frame's
    // window pixels (origin top-left, y downward), through both matrices.
    void toWindow(float x, float y, int frameW, int frameH, float* wx, float* wy) const;

private:
    ofMatrix4x4 stack[kDepth];
    int depth = 1;
    ofMatrix4x4 projection;
};
