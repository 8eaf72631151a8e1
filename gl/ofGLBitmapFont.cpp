// The GL renderer's bitmap text: the 8x13 font's glyphs as textured quads from
// the font atlas (graphics/ofBitmapFontAtlas.h), in window pixels, through the
// batch, with the pixels glBitmap gives for the same text: the start projected
// through the current matrices and rounded to a whole pixel, each glyph's
// texels one to one on pixels, texels with no glyph discarded. Touches the
// current GL context's texture objects (the atlas, made once) and the batch.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "gl/ofGLRenderer.h"
#include "graphics/ofBitmapFontAtlas.h"

namespace {

GLuint atlasTexture = 0;

// The atlas as an alpha texture that samples the nearest texel.
GLuint uploadAtlas(const ofBitmapFontAtlas& atlas) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of one byte a texel, whatever unpacking the sketch left.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlas.width(), atlas.height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.alpha());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

void ofGLRenderer::drawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    if (atlasTexture == 0) {
        batch.flush();
        atlasTexture = uploadAtlas(atlas);
    }

    // The baseline's start in window pixels, through the current matrices
    // (the CPU copies, equal to GL's), rounded to the pixel grid as the
    // raster position always was, so that text never lands a pixel off
    // because of rounding in the matrices.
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
    if (gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz) == GL_FALSE) return;
    const int startX = static_cast<int>(std::lround(wx));
    const int startY = static_cast<int>(std::lround(wy));

    ofGLBatchState state;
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
            v = ofGLBatch::put(v, x0, y0, q.s0, q.t0, color);
            v = ofGLBatch::put(v, x1, y0, q.s1, q.t0, color);
            v = ofGLBatch::put(v, x1, y1, q.s1, q.t1, color);
            v = ofGLBatch::put(v, x0, y0, q.s0, q.t0, color);
            v = ofGLBatch::put(v, x1, y1, q.s1, q.t1, color);
            ofGLBatch::put(v, x0, y1, q.s0, q.t1, color);
        }
        penX += atlas.glyph(c).advance;
    }
}
