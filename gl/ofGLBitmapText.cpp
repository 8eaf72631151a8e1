// Where bitmap text starts, for both GL renderers. Touches nothing but its
// arguments (GLU's projection is arithmetic).
#include "gl/ofGLBitmapText.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

bool ofGLBitmapTextStart(const ofMatrixStack& matrices, int frameW, int frameH, float x, float y, int* startX,
                         int* startY) {
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    const ofMatrix4x4& pr = matrices.get(OF_MATRIX_PROJECTION);
    GLdouble model[16];
    GLdouble proj[16];
    for (int i = 0; i < 16; i++) {
        model[i] = mv.m[i];
        proj[i] = pr.m[i];
    }
    const GLint view[4] = {0, 0, frameW, frameH};
    GLdouble wx = 0.0;
    GLdouble wy = 0.0;
    GLdouble wz = 0.0;
    if (gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz) == GL_FALSE) return false;
    *startX = static_cast<int>(std::lround(wx));
    *startY = static_cast<int>(std::lround(wy));
    return true;
}
