// The programmable renderer's textured draws: images (RGBA8 textures), the
// bitmap font from its atlas (graphics/ofBitmapFontAtlas.h) in window
// pixels, and outline-font glyphs from their coverage atlas, each as the
// fixed-function renderer draws them, through the batch. Coverage lives in
// one-channel (R8) textures: a core context has no alpha-only format.
// Touches the current GL context's texture objects and binding, and the log.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#ifndef __EMSCRIPTEN__
#include <GL/glu.h>
#endif

#include <cmath>
#include <cstddef>

#include "glsl/ofGLSLRenderer.h"
#include "graphics/ofBitmapFontAtlas.h"
#include "utils/ofUtils.h"

namespace {

#ifdef __EMSCRIPTEN__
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
#endif

GLint maxTextureSize() {
    static GLint largest = 0;
    if (largest == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}

void setSampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// One byte a texel, rows packed, whatever unpacking was left.
void uploadCoverage(GLuint texture, const unsigned char* bytes, int w, int h, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    setSampling(filter);
    GLint alignment = 4;
    GLint rowLength = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void uploadImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    if (slot.id == 0) glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
    if (slot.width != w || slot.height != h) {
        setSampling(GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        slot.width = w;
        slot.height = h;
        slot.nearest = false;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    slot.stale = false;
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool toWindow(const ofMatrix4x4& modelview, const ofMatrix4x4& projection, int frameW, int frameH, float x, float y,
              double* wx, double* wy) {
    float eye[4];
    float clip[4];
    modelview.transform(x, y, 0.0f, eye);
    projection.transform(eye[0], eye[1], eye[2], clip);
    if (!(clip[3] > 0.0f)) return false;
    *wx = (static_cast<double>(clip[0]) / clip[3] * 0.5 + 0.5) * frameW;
    *wy = (static_cast<double>(clip[1]) / clip[3] * 0.5 + 0.5) * frameH;
    return true;
}

bool within(double a, double b) {
    return std::fabs(a - b) < 1.0 / 1024.0;
}
bool wholePixel(double v) {
    return within(v, std::nearbyint(v));
}

}  // namespace

bool ofGLSLRenderer::prepareImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    const GLint largest = maxTextureSize();
    if (w > largest || h > largest) {
        if (!slot.refused) {
            ofLog(OF_LOG_ERROR, "ofImage: %d x %d pixels is larger than the largest texture (%d a side); not drawn", w,
                  h, static_cast<int>(largest));
            slot.refused = true;
        }
        return false;
    }
    slot.refused = false;
    if (slot.stale) {
        batch.flush();
        uploadImage(slot, rgba, w, h);
    }
    return true;
}

void ofGLSLRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                               float dh) {
    if (w <= 0 || h <= 0 || rgba == nullptr) return;
    if (!prepareImage(slot, rgba, w, h)) return;
    // At its own size, unturned, on whole pixels: nearest texels, as the GL
    // renderer samples them (see gl/ofGLTexture.cpp).
    bool nearest = false;
    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    double cx = 0;
    double cy = 0;
    if (dw == static_cast<float>(w) && dh == static_cast<float>(h)) {
        const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
        const ofMatrix4x4& proj = matrices.get(OF_MATRIX_PROJECTION);
        nearest = toWindow(mv, proj, frameWidth, frameHeight, x, y, &ax, &ay) &&
                  toWindow(mv, proj, frameWidth, frameHeight, x + dw, y, &bx, &by) &&
                  toWindow(mv, proj, frameWidth, frameHeight, x, y + dh, &cx, &cy) && wholePixel(ax) &&
                  wholePixel(ay) && within(bx - ax, dw) && within(by, ay) && within(cx, ax) && within(ay - cy, dh);
    }
    if (nearest != slot.nearest) {
        batch.flush();
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, slot.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindTexture(GL_TEXTURE_2D, 0);
        slot.nearest = nearest;
    }
    ofGLSLBatchState state;
    state.program = OF_GLSL_TEXTURED;
    state.texture = slot.id;
    float* p = batch.reserve(state, 6);
    p = ofGLSLBatch::put(p, x, y, 0.0f, 0.0f, color);
    p = ofGLSLBatch::put(p, x + dw, y, 1.0f, 0.0f, color);
    p = ofGLSLBatch::put(p, x + dw, y + dh, 1.0f, 1.0f, color);
    p = ofGLSLBatch::put(p, x, y, 0.0f, 0.0f, color);
    p = ofGLSLBatch::put(p, x + dw, y + dh, 1.0f, 1.0f, color);
    ofGLSLBatch::put(p, x, y + dh, 0.0f, 1.0f, color);
}

void ofGLSLRenderer::releaseImage(ofTextureSlot& slot) {
    batch.flush();
    if (slot.id != 0) glDeleteTextures(1, &slot.id);
    slot = ofTextureSlot();
}

void ofGLSLRenderer::drawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    if (atlasTexture == 0) {
        batch.flush();
        glGenTextures(1, &atlasTexture);
        uploadCoverage(atlasTexture, atlas.alpha(), atlas.width(), atlas.height(), GL_NEAREST);
    }
    // The baseline's start projected to window pixels and rounded, as the
    // GL renderer places it (gl/ofGLBitmapFont.cpp).
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    const ofMatrix4x4& pr = matrices.get(OF_MATRIX_PROJECTION);
    GLdouble model[16];
    GLdouble proj[16];
    for (int i = 0; i < 16; i++) {
        model[i] = mv.m[i];
        proj[i] = pr.m[i];
    }
    const GLint view[4] = {0, 0, frameWidth, frameHeight};
    GLdouble wx = 0.0;
    GLdouble wy = 0.0;
    GLdouble wz = 0.0;
#ifdef __EMSCRIPTEN__
    (void)wz;
    if (!projectLikeGlu(x, y, model, proj, view, &wx, &wy)) return;
#else
    if (gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz) == GL_FALSE) return;
#endif
    const int startX = static_cast<int>(std::lround(wx));
    const int startY = static_cast<int>(std::lround(wy));

    ofGLSLBatchState state;
    state.program = OF_GLSL_COVERAGE_TEST;
    state.texture = atlasTexture;
    state.windowSpace = true;
    int penX = startX;
    int penY = startY;
    ofBitmapGlyphQuad q;
    for (const char* p = text; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            penX = startX;
            penY -= atlas.lineHeight();
            continue;
        }
        if (atlas.quad(c, penX, penY, q)) {
            const float x0 = static_cast<float>(q.x0);
            const float y0 = static_cast<float>(q.y0);
            const float x1 = static_cast<float>(q.x1);
            const float y1 = static_cast<float>(q.y1);
            float* v = batch.reserve(state, 6);
            v = ofGLSLBatch::put(v, x0, y0, q.s0, q.t0, color);
            v = ofGLSLBatch::put(v, x1, y0, q.s1, q.t0, color);
            v = ofGLSLBatch::put(v, x1, y1, q.s1, q.t1, color);
            v = ofGLSLBatch::put(v, x0, y0, q.s0, q.t0, color);
            v = ofGLSLBatch::put(v, x1, y1, q.s1, q.t1, color);
            ofGLSLBatch::put(v, x0, y1, q.s0, q.t1, color);
        }
        penX += atlas.glyph(c).advance;
    }
}

void ofGLSLRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                                const float* uv, int quadCount) {
    if (quadCount <= 0 || coverage == nullptr || w <= 0 || h <= 0) return;
    batch.flush();
    if (atlas.stale || atlas.id == 0) {
        if (atlas.id == 0) glGenTextures(1, &atlas.id);
        uploadCoverage(atlas.id, coverage, w, h, GL_LINEAR);
        atlas.width = w;
        atlas.height = h;
        atlas.stale = false;
    }
    // Blended whatever the setting, as the GL renderer draws glyphs; each
    // quad as the two triangles GL splits a quad into.
    ofGLSLBatchState state;
    state.program = OF_GLSL_COVERAGE;
    state.texture = atlas.id;
    // The alpha function in every mode, as the GL renderer's glyphs; like
    // those, they keep the mode's equation.
    const ofBlendMode mode = blendMode;
    if (mode == OF_BLENDMODE_DISABLED) {
        setBlendMode(OF_BLENDMODE_ALPHA);
    } else if (mode != OF_BLENDMODE_ALPHA) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (int i = 0; i < quadCount; i++) {
        const float* c = xy + 8 * static_cast<std::ptrdiff_t>(i);
        const float* t = uv + 8 * static_cast<std::ptrdiff_t>(i);
        float* v = batch.reserve(state, 6);
        static const std::ptrdiff_t kCorners[6] = {0, 1, 3, 1, 2, 3};
        for (std::ptrdiff_t k : kCorners)
            v = ofGLSLBatch::put(v, c[2 * k], c[2 * k + 1], t[2 * k], t[2 * k + 1], color);
    }
    batch.flush();
    if (mode == OF_BLENDMODE_DISABLED) {
        setBlendMode(OF_BLENDMODE_DISABLED);
    } else if (mode != OF_BLENDMODE_ALPHA) {
        applyBlendMode();
    }
}
