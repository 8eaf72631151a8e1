// The tile renderer: the GL renderer's frame with the viewport moved or the
// projection narrowed to one tile of a larger picture; every other call goes
// straight through.
#include "graphics/ofGLTileRenderer.h"

#include <GL/gl.h>

void ofGLTileRenderer::setTile(int pw, int ph, int scaleBy, int x, int y, int w, int h, int framebufferH,
                               bool projection) {
    pictureW = pw;
    pictureH = ph;
    pictureScale = scaleBy;
    tileX = x;
    tileY = y;
    tileW = w;
    tileH = h;
    fbH = framebufferH;
    byProjection = projection;
}

void ofGLTileRenderer::viewport(int w, int h) {
    through.viewport(w, h);
    frameWidth = w;
    frameHeight = h;
    // The picture's top row tileY lands on the framebuffer's top row fbH - 1
    // (GL counts rows from the bottom): whole-pixel offsets, exact in float.
    if (byProjection) {
        glViewport(0, fbH - tileH, tileW, tileH);
    } else {
        glViewport(-tileX, fbH - pictureH + tileY, pictureW, pictureH);
    }
    // Lines keep their width in the sketch's pixels.
    through.setLineWidth(lineWidth * static_cast<float>(pictureScale));
}

void ofGLTileRenderer::setupScreen(int w, int h) {
    through.setupScreen(w, h);
    matrices.setupScreen(w, h);
    frameWidth = w;
    frameHeight = h;
    if (!byProjection) return;
    // Clip space narrowed to the tile: x' = sx x + tx w, y' likewise, so the
    // tile's part of the picture fills the viewport.
    const double sx = static_cast<double>(pictureW) / tileW;
    const double sy = static_cast<double>(pictureH) / tileH;
    const double bottom = static_cast<double>(pictureH - tileY - tileH);  // the tile's lowest row, from the bottom
    const double tx = (static_cast<double>(pictureW) - 2.0 * tileX - tileW) / tileW;
    const double ty = (static_cast<double>(pictureH) - 2.0 * bottom - tileH) / tileH;
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslated(tx, ty, 0.0);
    glScaled(sx, sy, 1.0);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

void ofGLTileRenderer::setLineWidth(float width) {
    lineWidth = width;
    through.setLineWidth(width * static_cast<float>(pictureScale));
}

void ofGLTileRenderer::pushMatrix() {
    matrices.pushMatrix();
    through.pushMatrix();
}

void ofGLTileRenderer::popMatrix() {
    matrices.popMatrix();
    through.popMatrix();
}

void ofGLTileRenderer::translate(float x, float y, float z) {
    matrices.translate(x, y, z);
    through.translate(x, y, z);
}

void ofGLTileRenderer::rotate(float degrees, float x, float y, float z) {
    matrices.rotate(degrees, x, y, z);
    through.rotate(degrees, x, y, z);
}

void ofGLTileRenderer::scale(float x, float y, float z) {
    matrices.scale(x, y, z);
    through.scale(x, y, z);
}

void ofGLTileRenderer::loadIdentityMatrix() {
    matrices.loadIdentity();
    through.loadIdentityMatrix();
}

void ofGLTileRenderer::loadMatrix(const float* values) {
    matrices.loadMatrix(values);
    through.loadMatrix(values);
}
