// The GL renderer's side of tiles of a larger picture: GL's viewport moved to
// a tile, its projection narrowed to one, window pixels for shapes placed on
// the CPU, and the rasteriser's limits. Touches GL's viewport and matrices
// only (the CPU copy stays the sketch's: tiles keep their own).
#include <GL/gl.h>

#include "gl/ofGLRasterLimits.h"
#include "gl/ofGLRenderer.h"

void ofGLRenderer::setViewportRect(int x, int y, int w, int h) {
    glViewport(x, y, w, h);
}

void ofGLRenderer::narrowProjection(double sx, double sy, double tx, double ty) {
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslated(tx, ty, 0.0);
    glScaled(sx, sy, 1.0);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

void ofGLRenderer::beginWindowPixels(int x, int y, int w, int h, const float* projection) {
    flush();  // what is held was placed for the frame's own transform
    glGetIntegerv(GL_VIEWPORT, windowPixelsViewport);
    glGetFloatv(GL_PROJECTION_MATRIX, windowPixelsProjection);
    glGetFloatv(GL_MODELVIEW_MATRIX, windowPixelsModelview);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ofGLRenderer::endWindowPixels() {
    flush();  // what is held was placed in window pixels
    const int* v = windowPixelsViewport;
    glViewport(v[0], v[1], v[2], v[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(windowPixelsProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(windowPixelsModelview);
}

ofRasterLimits ofGLRenderer::getRasterLimits() {
    return ofGLReadRasterLimits(GL_SMOOTH_LINE_WIDTH_RANGE, GL_ALIASED_POINT_SIZE_RANGE);
}
