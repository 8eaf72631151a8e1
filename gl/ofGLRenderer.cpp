// The GL renderer's frame, style, primitive and matrix calls: lines and
// triangles go to the batch; every call that issues GL itself draws the batch
// first, so that the frame is drawn in the order of the calls; and the CPU
// mirror of the matrices. Touches the current GL context.
#define GL_GLEXT_PROTOTYPES 1  // glBlendEquation (OpenGL 1.4)
#include "gl/ofGLRenderer.h"
#include "gl/ofGLPrimitiveMode.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofTessellator.h"

#include "graphics/ofCurrentRenderer.h"

namespace {

// Bit for bit, the signs of zeros included: GL's results depend on them.
bool sameBits(const float* a, const float* b, int n) {
    for (int i = 0; i < n; i++) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    return true;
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

void ofGLRenderer::flush() {
    batch.flush();
    holdSmoothing(false);
}

void ofGLRenderer::flushForOwnGL() {
    flush();
    ownGLPending = true;
}

bool ofGLRenderer::holdsClipCoordinates() {
    // A program reads drawing units and GL's matrices; lighting works in eye
    // space; a renderer drawing through this one (tiles) may set GL's
    // matrices itself. GL multiplies the two in full, as the CPU copy does,
    // only when either is general (it always is under a perspective).
    if (shader != nullptr || lighting || ownGLTransform) return false;
    if (&ofGetCurrentRenderer() != this) return false;
    const ofMatrix4x4& p = matrices.get(OF_MATRIX_PROJECTION);
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    if (ownGLPending) {
        // Once after the sketch's own GL: GL must still hold the CPU copy's
        // matrices, bit for bit, and do nothing else to a vertex.
        ownGLPending = false;
        GLfloat glProjection[16];
        GLfloat glModelview[16];
        GLint program = 0;
        glGetFloatv(GL_PROJECTION_MATRIX, glProjection);
        glGetFloatv(GL_MODELVIEW_MATRIX, glModelview);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        ownGLTransform = !sameBits(glProjection, p.m, 16) || !sameBits(glModelview, mv.m, 16) || program != 0 ||
                         glIsEnabled(GL_LIGHTING) != GL_FALSE;
        if (ownGLTransform) return false;
    }
    return p.general || mv.general;
}

const float* ofGLRenderer::clipMatrix() {
    const ofMatrix4x4& p = matrices.get(OF_MATRIX_PROJECTION);
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    if (!clipValid || !sameBits(clipFrom, p.m, 16) || !sameBits(clipFrom + 16, mv.m, 16)) {
        std::memcpy(clipFrom, p.m, sizeof(p.m));
        std::memcpy(clipFrom + 16, mv.m, sizeof(mv.m));
        // In GL's order: the projection times the model-view.
        clipProduct = p;
        clipProduct.multiply(mv.m);
        clipValid = true;
    }
    return clipProduct.m;
}

void ofGLRenderer::flushForMatrixChange() {
    if (batch.independentOfMatrices()) return;
    if (batch.canTakeToClip() && holdsClipCoordinates()) {
        batch.toClip(clipMatrix());
        return;
    }
    batch.flush();
}

void ofGLRenderer::holdSmoothing(bool on) {
    if (on == smoothingHeld) return;
    if (on) {
        startSmoothing();
    } else {
        glPopAttrib();
    }
    smoothingHeld = on;
}

void ofGLRenderer::setupGraphicDefaults() {
    flush();
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ofGLRenderer::viewport(int w, int h) {
    flush();
    frameWidth = w;
    frameHeight = h;
    glViewport(0, 0, w, h);
}

void ofGLRenderer::clear(const float* rgba) {
    flush();  // the clear colour is part of the state smoothing pushes
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLRenderer::setupScreen(int w, int h) {
    flush();
    // Both of GL's matrices are loaded afresh below; in a buffer, the frame's
    // own come back at its end, as the sketch's GL left them.
    if (buffers.depth() == 0) {
        ownGLTransform = false;
        ownGLPending = false;
    }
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

// The equation leaves addition for subtraction alone, and is put back when
// the mode changes again: other modes make no call for it.
void ofGLRenderer::restoreBlendEquation() {
    if (!subtracting) return;
    glBlendEquation(GL_FUNC_ADD);
    subtracting = false;
}

void ofGLRenderer::setBlending(bool on) {
    flush();  // blending is part of the state smoothing pushes
    restoreBlendEquation();
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void ofGLRenderer::setBlendMode(ofBlendMode mode) {
    flush();  // blending is part of the state smoothing pushes
    if (mode != OF_BLENDMODE_SUBTRACT) restoreBlendEquation();
    switch (mode) {
        case OF_BLENDMODE_DISABLED: glDisable(GL_BLEND); return;
        case OF_BLENDMODE_ALPHA: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case OF_BLENDMODE_ADD: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case OF_BLENDMODE_MULTIPLY: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case OF_BLENDMODE_SCREEN: glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE); break;
        case OF_BLENDMODE_SUBTRACT:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            subtracting = true;
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    glEnable(GL_BLEND);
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
    // Drawing units until a matrix changes under what is held (then it is
    // taken to clip coordinates): a batch without transforms stays as cheap
    // as it was, two floats a vertex for GL to transform.
    ofGLBatchState state;
    state.smooth = smooth;
    state.clip = batch.holdsClip() && holdsClipCoordinates();
    if (state.clip) batch.setClipMatrix(clipMatrix());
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
        case OF_PRIMITIVE_POINTS:
        case OF_PRIMITIVE_TRIANGLE_STRIP: break;
    }
    drawPrimitiveUnbatched(mode, xy, count, smooth);
}

void ofGLRenderer::drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    // A draw of its own keeps its own push and pop of the smoothing state
    // (a circle's GL calls are fixed): what the batch held is popped first.
    flush();
    if (smooth) startSmoothing();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    if (shader != nullptr) feedShader(xy, 2, -1, -1);
    glDrawArrays(ofGLPrimitiveMode(mode), 0, count);
    if (shader != nullptr) unfeedShader();
    if (smooth) glPopAttrib();
}

void ofGLRenderer::fillPolygon(const double* xyz, int count, int windingMode) {
    ofGLUTessellate(xyz, count, windingMode, tessVertices);
    drawPrimitive(OF_PRIMITIVE_TRIANGLES, tessVertices.data(), static_cast<int>(tessVertices.size() / 2), false);
}

void ofGLRenderer::pushMatrix() {
    flushForMatrixChange();
    matrices.pushMatrix();
    glPushMatrix();
}

void ofGLRenderer::popMatrix() {
    flushForMatrixChange();
    matrices.popMatrix();
    glPopMatrix();
}

void ofGLRenderer::translate(float x, float y, float z) {
    flushForMatrixChange();
    matrices.translate(x, y, z);
    glTranslatef(x, y, z);
}

void ofGLRenderer::rotate(float degrees, float x, float y, float z) {
    flushForMatrixChange();
    matrices.rotate(degrees, x, y, z);
    glRotatef(degrees, x, y, z);
}

void ofGLRenderer::scale(float x, float y, float z) {
    flushForMatrixChange();
    matrices.scale(x, y, z);
    glScalef(x, y, z);
}

void ofGLRenderer::loadIdentityMatrix() {
    flushForMatrixChange();
    matrices.loadIdentity();
    glLoadIdentity();
}

void ofGLRenderer::loadMatrix(const float* values) {
    flushForMatrixChange();
    matrices.loadMatrix(values);
    glLoadMatrixf(values);
}

void ofGLRenderer::loadProjectionMatrix(const float* values) {
    flushForMatrixChange();
    matrices.loadProjection(values);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(values);
    glMatrixMode(GL_MODELVIEW);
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
