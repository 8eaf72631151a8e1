// The programmable renderer's frame, style, primitive and matrix calls, its
// programs and uniforms, and the streamed vertex buffer every draw reads.
// Touches the current GL context.
#define GL_GLEXT_PROTOTYPES 1
#include "glsl/ofGLSLRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gl/ofGLPrimitiveMode.h"
#include "gl/ofGLReadPixels.h"
#include "graphics/ofTessellator.h"

namespace {

// The streamed buffer: a whole frame of rings' circles and a full batch fit
// many times before it is orphaned and refilled from its start.
constexpr long kStreamBytes = 16L << 20;
constexpr long kAlign = 72;  // two batch vertices: a whole number of either layout's

const void* bufferOffset(long offset) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes buffer offsets as pointers
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset));
}

// The inverse transpose of a matrix (column-major), in double, for normals.
void normalMatrixOf(const float* m, float* out) {
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    const double k = det != 0.0 ? 1.0 / det : 0.0;
    // Transposed on the way out.
    for (int c = 0; c < 4; c++) {
        for (int r = 0; r < 4; r++) out[c * 4 + r] = static_cast<float>(inv[r * 4 + c] * k);
    }
}

}  // namespace

ofGLSLRenderer& ofGLSLRenderer::instance() {
    // Never destroyed, as the GL renderer: static images hand textures back late.
    static ofGLSLRenderer* renderer = new ofGLSLRenderer();
    return *renderer;
}

void ofGLSLRenderer::ready() {
    if (isReady) return;
    isReady = true;
    for (int i = 0; i < OF_GLSL_BUILTIN_COUNT; i++) {
        builtins[i].in = ofGLSLLookUpInputs(ofGLSLMakeBuiltin(static_cast<ofGLSLBuiltin>(i)));
    }
    // The batch's programs with a palette, as large as the context takes;
    // without all of them it draws a matrix at a time.
    int size = ofGLSLPaletteLimit();
    if (size > ofGLSLBatch::kPaletteCapacity) size = ofGLSLBatch::kPaletteCapacity;
    bool all = true;
    for (int i = 0; i < OF_GLSL_POINTS; i++) {
        palettes[i].in = ofGLSLLookUpInputs(ofGLSLMakePaletteBuiltin(static_cast<ofGLSLBuiltin>(i), size));
        all = all && palettes[i].in.program != 0;
    }
    batch.setPaletteSize(all ? size : 1);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    streamSize = kStreamBytes;
    glBufferData(GL_ARRAY_BUFFER, streamSize, nullptr, GL_STREAM_DRAW);
    streamOffset = 0;
}

void ofGLSLRenderer::useProgram(unsigned int program) {
    if (program == programInUse) return;
    glUseProgram(program);
    programInUse = program;
}

void ofGLSLRenderer::setUserProgram(unsigned int program) {
    if (program == user.in.program) return;
    batch.flush();
    user = Program();
    if (program == 0) return;
    user.in = ofGLSLLookUpInputs(program);
    if (user.in.normalMatrix >= 0) {
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; i++) {
            char name[32];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            if (std::strcmp(name, "normalMatrix") == 0) user.normalMatrix3 = type == GL_FLOAT_MAT3;
        }
    }
    // Flat shapes face the viewer, as the GL renderer feeds them.
    if (user.in.normal >= 0) glVertexAttrib3f(static_cast<GLuint>(user.in.normal), 0.0f, 0.0f, 1.0f);
}

void ofGLSLRenderer::uploadNormalMatrix(const Program& p, const float* m4) {
    if (p.in.normalMatrix < 0) return;
    if (!p.normalMatrix3) {
        glUniformMatrix4fv(p.in.normalMatrix, 1, GL_FALSE, m4);
        return;
    }
    const float m3[9] = {m4[0], m4[1], m4[2], m4[4], m4[5], m4[6], m4[8], m4[9], m4[10]};
    glUniformMatrix3fv(p.in.normalMatrix, 1, GL_FALSE, m3);
}

ofGLSLRenderer::Program& ofGLSLRenderer::prepare(ofGLSLBuiltin builtin, bool windowSpace) {
    ready();
    Program& p = user.in.program != 0 ? user : builtins[builtin];
    useProgram(p.in.program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    const ofMatrix4x4& proj = matrices.get(OF_MATRIX_PROJECTION);
    if (windowSpace) {
        // glOrtho(0, w, 0, h, -1, 1) on an identity model-view, as Mesa
        // builds it in float: window pixels, x right, y up.
        const float w = static_cast<float>(frameWidth);
        const float h = static_cast<float>(frameHeight);
        const float ortho[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1.0f, 0, -1.0f, -1.0f, -0.0f, 1.0f};
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (p.in.modelViewProjectionMatrix >= 0) glUniformMatrix4fv(p.in.modelViewProjectionMatrix, 1, GL_FALSE, ortho);
        if (p.in.projectionMatrix >= 0) glUniformMatrix4fv(p.in.projectionMatrix, 1, GL_FALSE, ortho);
        if (p.in.modelViewMatrix >= 0) glUniformMatrix4fv(p.in.modelViewMatrix, 1, GL_FALSE, identity);
        uploadNormalMatrix(p, identity);
        p.matrices = -1;
    } else if (p.matrices != matrixSerial) {
        if (p.in.modelViewProjectionMatrix >= 0) {
            glUniformMatrix4fv(p.in.modelViewProjectionMatrix, 1, GL_FALSE, getModelViewProjection());
        }
        if (p.in.projectionMatrix >= 0) glUniformMatrix4fv(p.in.projectionMatrix, 1, GL_FALSE, proj.m);
        if (p.in.modelViewMatrix >= 0) glUniformMatrix4fv(p.in.modelViewMatrix, 1, GL_FALSE, mv.m);
        if (p.in.normalMatrix >= 0) {
            float normal[16];
            normalMatrixOf(mv.m, normal);
            uploadNormalMatrix(p, normal);
        }
        p.matrices = matrixSerial;
    }
    if (p.in.globalColor >= 0) glUniform4fv(p.in.globalColor, 1, color);
    return p;
}

const float* ofGLSLRenderer::getModelViewProjection() {
    if (mvpSerial != matrixSerial) {
        // Projection times model-view in Mesa's order of float operations:
        // the product the fixed-function pipeline hands its vertex stage.
        mvp = matrices.get(OF_MATRIX_PROJECTION);
        mvp.multiply(matrices.get(OF_MATRIX_MODELVIEW).m);
        mvpSerial = matrixSerial;
    }
    return mvp.m;
}

long ofGLSLRenderer::stream(const void* data, long bytes) {
    long at = (streamOffset + kAlign - 1) / kAlign * kAlign;
    bool wrapped = false;
    if (bytes > streamSize) {
        // Larger than any before: a larger store, made once.
        streamSize = bytes;
        glBufferData(GL_ARRAY_BUFFER, streamSize, nullptr, GL_STREAM_DRAW);
        storeSerial++;
        at = 0;
    } else if (at + bytes > streamSize) {
        // Back to the start of the same store, not a fresh one: fresh pages
        // would fault in every time it fills.
        at = 0;
        wrapped = true;
    }
    // Past the start the range was not written since GL last waited for the
    // draws reading the store, so the write need not wait; the first write
    // after going back to the start does wait (on llvmpipe, which reads
    // vertices as it draws, for nothing).
#ifdef __EMSCRIPTEN__
    // WebGL maps no buffers: the bytes are copied in.
    (void)wrapped;
    glBufferSubData(GL_ARRAY_BUFFER, at, bytes, data);
#else
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    if (!wrapped && at > 0) access |= GL_MAP_UNSYNCHRONIZED_BIT;
    void* to = glMapBufferRange(GL_ARRAY_BUFFER, at, bytes, access);
    if (to != nullptr) {
        std::memcpy(to, data, static_cast<std::size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
#endif
    streamOffset = at + bytes;
    return at;
}

int ofGLSLRenderer::pointAttributes(const Program& p, long at, bool batchLayout) {
    const GLsizei stride = static_cast<GLsizei>(sizeof(float)) * (batchLayout ? ofGLSLBatch::kStride : 2);
    // The arrays point at the buffer's start and stay so while the layout
    // and program do: a draw names its first vertex instead, which spares
    // GL a new vertex-buffer state each draw.
    const int first = static_cast<int>(at / stride);
    if (!batchLayout && p.in.color >= 0) glVertexAttrib4fv(static_cast<GLuint>(p.in.color), color);
    const int layout = batchLayout ? 1 : 2;
    if (pointedLayout == layout && pointedProgram == p.in.program && pointedStore == storeSerial) return first;
    pointedLayout = layout;
    pointedProgram = p.in.program;
    pointedStore = storeSerial;
    const long offset = 0;
    unsigned int wanted = 0;
    if (p.in.position >= 0) {
        glVertexAttribPointer(static_cast<GLuint>(p.in.position), 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offset));
        wanted |= 1u << p.in.position;
    }
    if (batchLayout) {
        if (p.in.texcoord >= 0) {
            glVertexAttribPointer(static_cast<GLuint>(p.in.texcoord), 2, GL_FLOAT, GL_FALSE, stride,
                                  bufferOffset(offset + 2 * static_cast<long>(sizeof(float))));
            wanted |= 1u << p.in.texcoord;
        }
        if (p.in.color >= 0) {
            glVertexAttribPointer(static_cast<GLuint>(p.in.color), 4, GL_FLOAT, GL_FALSE, stride,
                                  bufferOffset(offset + 4 * static_cast<long>(sizeof(float))));
            wanted |= 1u << p.in.color;
        }
        if (p.in.matrixIndex >= 0) {
            glVertexAttribPointer(static_cast<GLuint>(p.in.matrixIndex), 1, GL_FLOAT, GL_FALSE, stride,
                                  bufferOffset(offset + 8 * static_cast<long>(sizeof(float))));
            wanted |= 1u << p.in.matrixIndex;
        }
    }
    const unsigned int change = wanted ^ enabledArrays;
    for (int i = 0; change >> i != 0; i++) {
        if ((change & (1u << i)) == 0) continue;
        if ((wanted & (1u << i)) != 0) {
            glEnableVertexAttribArray(static_cast<GLuint>(i));
        } else {
            glDisableVertexAttribArray(static_cast<GLuint>(i));
        }
    }
    enabledArrays = wanted;
    return first;
}

// As the fixed-function renderer's smoothing: anti-aliased lines, nicest,
// blended over what is there; afterwards the blending as the sketch set it.
void ofGLSLRenderer::beginSmoothing() {
#ifdef __EMSCRIPTEN__
    // WebGL has no line smoothing: the lines are blended, not anti-aliased.
    static bool said = false;
    if (!said) {
        said = true;
        std::printf("ofEnableSmoothing: WebGL smooths no lines; they are drawn as without smoothing\n");
    }
#else
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
#endif
    glEnable(GL_BLEND);
    if (blendMode == OF_BLENDMODE_SUBTRACT) glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofGLSLRenderer::endSmoothing() {
#ifndef __EMSCRIPTEN__
    glDisable(GL_LINE_SMOOTH);
#endif
    if (blending) {
        if (blendMode != OF_BLENDMODE_ALPHA) applyBlendMode();
    } else {
        glDisable(GL_BLEND);
    }
}

const ofGLSLRenderer::Program& ofGLSLRenderer::prepareBatch(const ofGLSLBatchState& s) {
    // Window pixels, or a sketch's program (matrix changes drew what it
    // held): the matrices of now, as for any draw.
    if (s.windowSpace || user.in.program != 0) return prepare(s.program, s.windowSpace);
    const float* held = batch.getPalette();
    if (batch.getPaletteCount() > 1) {
        Program& p = palettes[s.program];
        ready();
        useProgram(p.in.program);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glUniformMatrix4fv(p.in.modelViewProjectionMatrix, batch.getPaletteCount(), GL_FALSE, held);
        return p;
    }
    // One matrix: the program of one, given it unless it is the current one
    // (which it already has, or prepare gives it).
    Program& p = prepare(s.program, false);
    if (batch.getLastMatrixSerial() != matrixSerial && p.in.modelViewProjectionMatrix >= 0) {
        glUniformMatrix4fv(p.in.modelViewProjectionMatrix, 1, GL_FALSE, held);
        p.matrices = -1;
    }
    return p;
}

void ofGLSLRenderer::drawBatch(const ofGLSLBatchState& s, const float* vertices, int count) {
    const Program& p = prepareBatch(s);
    const long offset =
        stream(vertices, static_cast<long>(count) * ofGLSLBatch::kStride * static_cast<long>(sizeof(float)));
    const int first = pointAttributes(p, offset, true);
    if (s.texture != 0) glBindTexture(GL_TEXTURE_2D, s.texture);
    if (s.smooth) beginSmoothing();
    glDrawArrays(s.mode, first, count);
    if (s.smooth) endSmoothing();
    if (s.texture != 0) glBindTexture(GL_TEXTURE_2D, 0);
}

void ofGLSLRenderer::setupGraphicDefaults() {
    batch.flush();
    ready();
}

void ofGLSLRenderer::viewport(int w, int h) {
    batch.flush();
    frameWidth = w;
    frameHeight = h;
    glViewport(0, 0, w, h);
    viewportSize[0] = w;
    viewportSize[1] = h;
}

void ofGLSLRenderer::setPointNudge(int location, bool on) const {
    if (location < 0) return;
    // One subpixel right and up, in GL window pixels (see ofGLSLPrograms.cpp).
    const float w = static_cast<float>(viewportSize[0] > 0 ? viewportSize[0] : 1);
    const float h = static_cast<float>(viewportSize[1] > 0 ? viewportSize[1] : 1);
    glUniform2f(location, on ? 2.0f / (256.0f * w) : 0.0f, on ? 2.0f / (256.0f * h) : 0.0f);
}

void ofGLSLRenderer::clear(const float* rgba) {
    batch.flush();
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofGLSLRenderer::setupScreen(int w, int h) {
    batch.flush();
    frameWidth = w;
    frameHeight = h;
    matrices.setupScreen(w, h);
    matricesChanged();
}

// Held shapes keep their colour in their vertices.
void ofGLSLRenderer::setColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void ofGLSLRenderer::setBlending(bool on) {
    setBlendMode(on ? OF_BLENDMODE_ALPHA : OF_BLENDMODE_DISABLED);
}

void ofGLSLRenderer::setBlendMode(ofBlendMode mode) {
    batch.flush();
    if (blendMode == OF_BLENDMODE_SUBTRACT && mode != OF_BLENDMODE_SUBTRACT) glBlendEquation(GL_FUNC_ADD);
    blendMode = mode;
    blending = mode != OF_BLENDMODE_DISABLED;
    if (blending) {
        applyBlendMode();
    } else {
        glDisable(GL_BLEND);
    }
}

// The same functions as the GL renderer's modes (gl/ofGLRenderer.cpp).
void ofGLSLRenderer::applyBlendMode() {
    glEnable(GL_BLEND);
    switch (blendMode) {
        case OF_BLENDMODE_DISABLED:
        case OF_BLENDMODE_ALPHA: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case OF_BLENDMODE_ADD: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case OF_BLENDMODE_MULTIPLY: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case OF_BLENDMODE_SCREEN: glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE); break;
        case OF_BLENDMODE_SUBTRACT:
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

float ofGLSLRenderer::pointPixels() const {
    const float pixels = std::ceil(lineWidth - 0.5f);
    return pixels < 1.0f ? 1.0f : pixels;
}

void ofGLSLRenderer::setLineWidth(float width) {
    if (width == lineWidth) return;
    batch.flush();
    lineWidth = width;
    glLineWidth(width);
    // Legacy points are as wide as the width rounded to whole pixels, a
    // half down (1.5 draws 1, 7.5 draws 7), at least one.
    const float pixels = std::ceil(width - 0.5f);
#ifdef __EMSCRIPTEN__
    // WebGL sizes points in the shader only: pointPixels() feeds it.
    (void)pixels;
#else
    glPointSize(pixels < 1.0f ? 1.0f : pixels);
#endif
}

void ofGLSLRenderer::drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    ofGLSLBatchState state;
    state.smooth = smooth;
    switch (mode) {
        case OF_PRIMITIVE_TRIANGLES: batch.addSeparate(state, xy, count, color); return;
        case OF_PRIMITIVE_TRIANGLE_FAN: batch.addFan(state, xy, count, color); return;
        case OF_PRIMITIVE_LINES:
            state.mode = ofGLSLBatch::kLines;
            batch.addSeparate(state, xy, count, color);
            return;
        case OF_PRIMITIVE_LINE_STRIP:
        case OF_PRIMITIVE_LINE_LOOP:
            state.mode = ofGLSLBatch::kLines;
            batch.addConnected(state, xy, count, mode == OF_PRIMITIVE_LINE_LOOP, color);
            return;
        case OF_PRIMITIVE_POINTS:
        case OF_PRIMITIVE_TRIANGLE_STRIP: break;
    }
    drawPrimitiveUnbatched(mode, xy, count, smooth);
}

void ofGLSLRenderer::drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (count <= 0) return;
    batch.flush();
    const bool points = mode == OF_PRIMITIVE_POINTS;
    const Program& p = prepare(points ? OF_GLSL_POINTS : OF_GLSL_FLAT, false);
    if (points) setPointNudge(p.in.pointNudge, true);
#ifdef __EMSCRIPTEN__
    if (p.in.pointSize >= 0) glUniform1f(p.in.pointSize, pointPixels());
#endif
    const long offset = stream(xy, static_cast<long>(count) * 2 * static_cast<long>(sizeof(float)));
    const int first = pointAttributes(p, offset, false);
    if (smooth) beginSmoothing();
    glDrawArrays(ofGLPrimitiveMode(mode), first, count);
    if (smooth) endSmoothing();
}

void ofGLSLRenderer::fillPolygon(const double* xyz, int count, int windingMode) {
    // GLU's tessellator runs on the CPU: its triangles serve this renderer too.
    ofGLUTessellate(xyz, count, windingMode, triangles);
    drawPrimitive(OF_PRIMITIVE_TRIANGLES, triangles.data(), static_cast<int>(triangles.size() / 2), false);
}

void ofGLSLRenderer::pushMatrix() {
    // The matrices stay what they were.
    matrices.pushMatrix();
}

void ofGLSLRenderer::popMatrix() {
    flushForMatrixChange();
    matrices.popMatrix();
    matricesChanged();
}

void ofGLSLRenderer::translate(float x, float y, float z) {
    flushForMatrixChange();
    matrices.translate(x, y, z);
    matricesChanged();
}

void ofGLSLRenderer::rotate(float degrees, float x, float y, float z) {
    flushForMatrixChange();
    matrices.rotate(degrees, x, y, z);
    matricesChanged();
}

void ofGLSLRenderer::scale(float x, float y, float z) {
    flushForMatrixChange();
    matrices.scale(x, y, z);
    matricesChanged();
}

void ofGLSLRenderer::loadIdentityMatrix() {
    flushForMatrixChange();
    matrices.loadIdentity();
    matricesChanged();
}

void ofGLSLRenderer::loadMatrix(const float* values) {
    flushForMatrixChange();
    matrices.loadMatrix(values);
    matricesChanged();
}

void ofGLSLRenderer::readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) {
    if (w <= 0 || h <= 0 || dst == nullptr) return;
    batch.flush();
    ofGLReadFramePixels(x, y, w, h, frameW, frameH, dst);
}
