// The programmable renderer's side of tiles of a larger picture: the
// viewport moved to a tile, the CPU projection narrowed to one (in GL's float
// steps, as the fixed-function renderer's GL narrows its own), window pixels
// for shapes placed on the CPU, and the rasteriser's limits. Touches the GL
// viewport and the CPU matrices the programs are handed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/ofGLRasterLimits.h"
#include "glsl/ofGLSLRenderer.h"

void ofGLSLRenderer::setViewportRect(int x, int y, int w, int h) {
    batch.flush();
    glViewport(x, y, w, h);
    viewportSize[0] = w;
    viewportSize[1] = h;
}

void ofGLSLRenderer::narrowProjection(double sx, double sy, double tx, double ty) {
    batch.flush();
    // glTranslated and glScaled take their arguments as floats.
    ofMatrix4x4 narrowed;
    narrowed.translate(static_cast<float>(tx), static_cast<float>(ty), 0.0f);
    narrowed.scale(static_cast<float>(sx), static_cast<float>(sy), 1.0f);
    narrowed.multiply(matrices.get(OF_MATRIX_PROJECTION).m);
    matrices.loadProjection(narrowed.m);
    matricesChanged();
}

void ofGLSLRenderer::beginWindowPixels(int x, int y, int w, int h, const float* projection) {
    batch.flush();  // what is held was placed for the frame's own transform
    glGetIntegerv(GL_VIEWPORT, windowPixelsViewport);
    windowPixelsProjection = matrices.get(OF_MATRIX_PROJECTION);
    windowPixelsModelview = matrices.get(OF_MATRIX_MODELVIEW);
    setViewportRect(x, y, w, h);
    matrices.loadProjection(projection);
    matrices.loadIdentity();
    matricesChanged();
}

void ofGLSLRenderer::endWindowPixels() {
    batch.flush();  // what is held was placed in window pixels
    const int* v = windowPixelsViewport;
    setViewportRect(v[0], v[1], v[2], v[3]);
    // Both as they were, with what the CPU copy knows of how they were made.
    matrices.loadProjection(windowPixelsProjection.m);
    matrices.modelview() = windowPixelsModelview;
    matricesChanged();
}

ofRasterLimits ofGLSLRenderer::getRasterLimits() {
    // A core profile names the smoothed ranges without "smooth", and has no
    // aliased point range: its points are aliased.
    return ofGLReadRasterLimits(GL_LINE_WIDTH_RANGE, GL_POINT_SIZE_RANGE);
}
