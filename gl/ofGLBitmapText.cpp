// Where bitmap text starts, for both GL renderers. Touches nothing but its
// arguments (GLU's projection is arithmetic).
#include "gl/ofGLBitmapText.h"

#include <GL/gl.h>
#ifndef __EMSCRIPTEN__
#include <GL/glu.h>
#endif

#include <cmath>

#ifdef __EMSCRIPTEN__
namespace {

// GLU's gluProject (the browser has no GLU), in its order of operations:
// model, then projection, each row a sum left to right, then the divide and
// the viewport.
bool projectLikeGlu(double x, double y, const GLdouble* model, const GLdouble* proj, const GLint* view, GLdouble* wx,
                    GLdouble* wy) {
    const double in[4] = {x, y, 0.0, 1.0};
    double eye[4];
    double clip[4];
    for (int i = 0; i < 4; i++) {
        eye[i] =
            in[0] * model[0 * 4 + i] + in[1] * model[1 * 4 + i] + in[2] * model[2 * 4 + i] + in[3] * model[3 * 4 + i];
    }
    for (int i = 0; i < 4; i++) {
        clip[i] =
            eye[0] * proj[0 * 4 + i] + eye[1] * proj[1 * 4 + i] + eye[2] * proj[2 * 4 + i] + eye[3] * proj[3 * 4 + i];
    }
    if (clip[3] == 0.0) return false;
    const double nx = clip[0] / clip[3] * 0.5 + 0.5;
    const double ny = clip[1] / clip[3] * 0.5 + 0.5;
    *wx = nx * view[2] + view[0];
    *wy = ny * view[3] + view[1];
    return true;
}

}  // namespace
#endif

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
#ifdef __EMSCRIPTEN__
    (void)wz;
    if (!projectLikeGlu(x, y, model, proj, view, &wx, &wy)) return false;
#else
    if (gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz) == GL_FALSE) return false;
#endif
    *startX = static_cast<int>(std::lround(wx));
    *startY = static_cast<int>(std::lround(wy));
    return true;
}
