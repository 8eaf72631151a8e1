// The GL renderer's batch: vertices gathered in a fixed array, drawn with a
// colour array (and a texture-coordinate array for textured quads) in one
// glDrawArrays. Touches the current GL context's client arrays, texture
// binding, matrices and current colour while it draws, and puts back what it
// changed.
#include "gl/ofGLBatch.h"

#include <cstddef>

#include "gl/ofGLRenderer.h"
#include "graphics/ofMatrixStack.h"

namespace {

// Vertex i of two-float vertices.
const float* vertexAt(const float* xy, int i) {
    return xy + 2 * static_cast<std::ptrdiff_t>(i);
}

}  // namespace

float* ofGLBatch::reserve(const ofGLBatchState& s, int n) {
    if (count > 0 && (s != state || count + n > kCapacity)) flush();
    if (count == 0) {
        state = s;
        stride = s.texture != 0 ? 8 : 6;
    }
    float* p = vertices + static_cast<std::ptrdiff_t>(count) * stride;
    count += n;
    return p;
}

void ofGLBatch::addSeparate(const ofGLBatchState& s, const float* xy, int n, const float* rgba) {
    const int unit = s.mode == GL_LINES ? 2 : 3;
    n -= n % unit;  // GL draws nothing of a last, incomplete primitive
    while (n > 0) {
        // As many whole primitives as the array has room for once what it
        // holds is drawn, if need be.
        int room = count > 0 && s == state ? kCapacity - count : kCapacity;
        if (room < unit) room = kCapacity;
        int part = n < room ? n : room;
        part -= part % unit;
        float* p = reserve(s, part);
        for (int i = 0; i < part; i++) p = put(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
        xy += 2 * static_cast<std::ptrdiff_t>(part);
        n -= part;
    }
}

void ofGLBatch::addFan(const ofGLBatchState& s, const float* xy, int n, const float* rgba) {
    if (n < 3) return;
    const int triangles = n - 2;
    if (3 * triangles <= kCapacity) {
        float* p = reserve(s, 3 * triangles);
        for (int k = 1; k + 1 < n; k++) {
            p = put(p, xy[0], xy[1], rgba);
            p = put(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
            p = put(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
        }
        return;
    }
    for (int k = 1; k + 1 < n; k++) {
        float* p = reserve(s, 3);
        p = put(p, xy[0], xy[1], rgba);
        p = put(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
        put(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
    }
}

void ofGLBatch::addConnected(const ofGLBatchState& s, const float* xy, int n, bool closed, const float* rgba) {
    if (n < 2) return;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; i++) {
        const int j = i + 1 < n ? i + 1 : 0;
        float* p = reserve(s, 2);
        p = put(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
        put(p, vertexAt(xy, j)[0], vertexAt(xy, j)[1], rgba);
    }
}

void ofGLBatch::flush() {
    if (count == 0) return;
    drawHeld();
    count = 0;
    // The colour array leaves GL's current colour undefined: the colour the
    // sketch set is the one that holds after a flush.
    const float* c = renderer.getColor();
    glColor4f(c[0], c[1], c[2], c[3]);
}

void ofGLBatch::drawHeld() {
    const GLsizei bytes = static_cast<GLsizei>(sizeof(float)) * stride;
    const bool textured = state.texture != 0;
    renderer.holdSmoothing(state.smooth);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, state.texture);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, bytes, vertices + 2);
    }
    // Window pixels: an orthographic projection of the frame, the model-view
    // set aside (pushed, or at the stack's full depth reloaded from the CPU
    // copy afterwards, which equals it bit for bit).
    const bool fullStack = renderer.getMatrixDepth() >= ofMatrixStack::kDepth;
    if (state.windowSpace) {
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, static_cast<GLdouble>(renderer.getFrameWidth()), 0.0,
                static_cast<GLdouble>(renderer.getFrameHeight()), -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        if (!fullStack) glPushMatrix();
        glLoadIdentity();
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, bytes, vertices);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, bytes, vertices + (textured ? 4 : 2));
    // A program in use reads the same vertices as its built-in attributes.
    const bool shaded = renderer.getShader() != nullptr;
    if (shaded) renderer.feedShader(vertices, stride, textured ? 4 : 2, textured ? 2 : -1);
    glDrawArrays(state.mode, 0, count);
    if (shaded) renderer.unfeedShader();
    glDisableClientState(GL_COLOR_ARRAY);
    if (state.windowSpace) {
        if (fullStack) {
            glLoadMatrixf(renderer.getCurrentMatrix(OF_MATRIX_MODELVIEW).m);
        } else {
            glPopMatrix();
        }
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    if (textured) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}
