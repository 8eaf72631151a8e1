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

float* ofGLBatch::putVertex(float* p, float x, float y, const float* rgba) const {
    if (!state.clip) return put(p, x, y, rgba);
    // Row r of the matrix times (x, y, 0, 1), summed left to right in float
    // as GL's fixed-function transform sums it, the zero term included (it
    // carries the sign of zeros and infinities as GL's would): llvmpipe then
    // rasterises the same window positions as from GL's own matrices.
    const float* m = clipMatrix;
    for (int r = 0; r < 4; r++) p[r] = m[r] * x + m[4 + r] * y + m[8 + r] * 0.0f + m[12 + r] * 1.0f;
    p[4] = rgba[0];
    p[5] = rgba[1];
    p[6] = rgba[2];
    p[7] = rgba[3];
    return p + 8;
}

float* ofGLBatch::reserve(const ofGLBatchState& s, int n) {
    if (count > 0 && (s != state || count + n > kCapacity)) flush();
    if (count == 0) {
        state = s;
        stride = s.texture != 0 || s.clip ? 8 : 6;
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
        for (int i = 0; i < part; i++) p = putVertex(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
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
            p = putVertex(p, xy[0], xy[1], rgba);
            p = putVertex(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
            p = putVertex(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
        }
        return;
    }
    for (int k = 1; k + 1 < n; k++) {
        float* p = reserve(s, 3);
        p = putVertex(p, xy[0], xy[1], rgba);
        p = putVertex(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
        putVertex(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
    }
}

void ofGLBatch::addConnected(const ofGLBatchState& s, const float* xy, int n, bool closed, const float* rgba) {
    if (n < 2) return;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; i++) {
        const int j = i + 1 < n ? i + 1 : 0;
        float* p = reserve(s, 2);
        p = putVertex(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
        putVertex(p, vertexAt(xy, j)[0], vertexAt(xy, j)[1], rgba);
    }
}

void ofGLBatch::toClip(const float* m) {
    if (!canTakeToClip()) return;
    state.clip = true;
    stride = 8;
    clipMatrix = m;
    // From the last vertex back: vertex i's new place never overlaps an
    // earlier vertex's old one.
    for (int i = count - 1; i >= 0; i--) {
        const float* from = vertices + 6 * static_cast<std::ptrdiff_t>(i);
        const float x = from[0];
        const float y = from[1];
        const float rgba[4] = {from[2], from[3], from[4], from[5]};
        putVertex(vertices + 8 * static_cast<std::ptrdiff_t>(i), x, y, rgba);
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
    if (state.clip) {
        // The vertices are clip coordinates: GL's matrices set aside as for
        // window pixels, identities in their place.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        if (!fullStack) glPushMatrix();
        glLoadIdentity();
    }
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
    glVertexPointer(state.clip ? 4 : 2, GL_FLOAT, bytes, vertices);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, bytes, vertices + (textured || state.clip ? 4 : 2));
    // A program in use reads the same vertices as its built-in attributes.
    const bool shaded = renderer.getShader() != nullptr;
    if (shaded) renderer.feedShader(vertices, stride, textured ? 4 : 2, textured ? 2 : -1);
    glDrawArrays(state.mode, 0, count);
    if (shaded) renderer.unfeedShader();
    glDisableClientState(GL_COLOR_ARRAY);
    if (state.clip) {
        if (fullStack) {
            glLoadMatrixf(renderer.getCurrentMatrix(OF_MATRIX_MODELVIEW).m);
        } else {
            glPopMatrix();
        }
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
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
