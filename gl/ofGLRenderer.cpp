// The GL renderer's frame, style, primitive and matrix calls: lines and
// triangles go to the batch; every call that issues GL itself draws the batch
// first, so that the frame is drawn in the order of the calls; and the CPU
// mirror of the matrices. Touches the current GL context.
#include "gl/ofGLRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "graphics/ofCurrentRenderer.h"

namespace {

GLenum glMode(ofPrimitiveMode mode) {
    switch (mode) {
        case OF_PRIMITIVE_POINTS: return GL_POINTS;
        case OF_PRIMITIVE_LINES: return GL_LINES;
        case OF_PRIMITIVE_LINE_STRIP: return GL_LINE_STRIP;
        case OF_PRIMITIVE_LINE_LOOP: return GL_LINE_LOOP;
        case OF_PRIMITIVE_TRIANGLES: return GL_TRIANGLES;
        case OF_PRIMITIVE_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    }
    return GL_POINTS;
}

}  // namespace

ofGLRenderer& ofGLRenderer::instance() {
    // Never destroyed: images held by static objects hand their textures back
    // to it while the static destructors run.
    static ofGLRenderer* renderer = new ofGLRenderer();
    return *renderer;
}

// The program's default renderer (graphics/ofCurrentRenderer.h).
ofBaseRenderer& ofDefaultRenderer() {
    return ofGLRenderer::instance();
}

void ofGLRenderer::setupGraphicDefaults() {
    batch.flush();
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ofGLRenderer::viewport(int w, int h) {
    batch.flush();
    frameWidth = w;
    frameHeight = h;
    glViewport(0, 0, w, h);
}

void ofGLRenderer::clear(const float* rgba) {
    batch.flush();
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLRenderer::setupScreen(int w, int h) {
    batch.flush();
    frameWidth = w;
    frameHeight = h;
    matrices.setupScreen(w, h);
    // The same values as the mirror, through GL's own calls.
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    const float halfFov = 0.5235988f;
    const float halfH = 0.5f * static_cast<float>(h);
    const float dist = halfH / tanf(halfFov);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    gluPerspective(60.0, aspect, dist / 10.0f, dist * 10.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float halfW = 0.5f * static_cast<float>(w);
    gluLookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);

    // Flip y so the origin is the top-left corner and y grows downward.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-h), 0.0f);
}

// Held shapes keep the colour they were given in their vertices, so a new
// colour need not draw them first; glColor4f is sent at once, as always.
void ofGLRenderer::setColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    glColor4f(r, g, b, a);
}

void ofGLRenderer::setBlending(bool on) {
    batch.flush();
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void ofGLRenderer::setLineWidth(float width) {
    // Only a change reaches GL: at the default of 1 the stream stays as it was.
    if (width == lineWidth) return;
    batch.flush();
    lineWidth = width;
    glLineWidth(width);
    glPointSize(width);  // points follow the line width
}

void ofGLRenderer::drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    // Separate triangles and lines give the same pixels drawn together, and
    // so do fans split into the triangles GL splits them into, and line
    // strips and loops split into their segments (Mesa's rasteriser draws
    // each segment of a strip as a line of its own, the joints included: the
    // batch tests compare them). Points are drawn at once, after what is held.
    ofGLBatchState state;
    state.smooth = smooth;
    switch (mode) {
        case OF_PRIMITIVE_TRIANGLES:
            state.mode = GL_TRIANGLES;
            batch.addSeparate(state, xy, count, color);
            return;
        case OF_PRIMITIVE_TRIANGLE_FAN:
            state.mode = GL_TRIANGLES;
            batch.addFan(state, xy, count, color);
            return;
        case OF_PRIMITIVE_LINES:
            state.mode = GL_LINES;
            batch.addSeparate(state, xy, count, color);
            return;
        case OF_PRIMITIVE_LINE_STRIP:
        case OF_PRIMITIVE_LINE_LOOP:
            state.mode = GL_LINES;
            batch.addConnected(state, xy, count, mode == OF_PRIMITIVE_LINE_LOOP, color);
            return;
        case OF_PRIMITIVE_POINTS: break;
    }
    drawPrimitiveUnbatched(mode, xy, count, smooth);
}

void ofGLRenderer::drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    batch.flush();
    if (smooth) startSmoothing();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glDrawArrays(glMode(mode), 0, count);
    if (smooth) glPopAttrib();
}

void ofGLRenderer::pushMatrix() {
    batch.flush();
    matrices.pushMatrix();
    glPushMatrix();
}

void ofGLRenderer::popMatrix() {
    batch.flush();
    matrices.popMatrix();
    glPopMatrix();
}

void ofGLRenderer::translate(float x, float y, float z) {
    batch.flush();
    matrices.translate(x, y, z);
    glTranslatef(x, y, z);
}

void ofGLRenderer::rotate(float degrees, float x, float y, float z) {
    batch.flush();
    matrices.rotate(degrees, x, y, z);
    glRotatef(degrees, x, y, z);
}

void ofGLRenderer::scale(float x, float y, float z) {
    batch.flush();
    matrices.scale(x, y, z);
    glScalef(x, y, z);
}

void ofGLRenderer::loadIdentityMatrix() {
    batch.flush();
    matrices.loadIdentity();
    glLoadIdentity();
}

void ofGLRenderer::loadMatrix(const float* values) {
    batch.flush();
    matrices.loadMatrix(values);
    glLoadMatrixf(values);
}

// The line-smoothing hint belongs to neither pushed group and stays GL_NICEST
// after the pop, on purpose.
void startSmoothing() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
