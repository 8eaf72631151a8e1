// The programmable renderer's textured draws: images (RGBA8 textures,
// gl/ofGLImageTexture.h), the bitmap font from its atlas in window pixels
// (gl/ofGLBitmapText.h), and outline-font glyphs from their coverage atlas,
// each as the fixed-function renderer draws them, through the batch.
// Coverage lives in one-channel (R8) textures (gl/ofGLCoverageTexture.h): a
// core context has no alpha-only format. Touches the current GL context's
// texture objects and binding, the blend function, and the log.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include "gl/ofGLBitmapText.h"
#include "gl/ofGLCoverageTexture.h"
#include "gl/ofGLImageTexture.h"
#include "glsl/ofGLSLRenderer.h"

bool ofGLSLRenderer::prepareImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    return ofGLPrepareImage(batch, slot, rgba, w, h);
}

void ofGLSLRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                               float dh) {
    if (!prepareImage(slot, rgba, w, h)) return;
    // The first pixel row is the top of the image and of the quad.
    ofGLSLBatchState state;
    state.program = OF_GLSL_TEXTURED;
    state.texture = slot.id;
    const bool nearest = ofGLImageOnPixels(matrices, frameWidth, frameHeight, x, y, dw, dh, w, h);
    ofGLPutSampledQuad(batch, state, &slot.nearest, nearest, x, y, x + dw, y + dh, 0.0f, 0.0f, 1.0f, 1.0f, color);
}

void ofGLSLRenderer::releaseImage(ofTextureSlot& slot) {
    // A held draw may still use the texture.
    batch.flush();
    if (slot.id != 0) glDeleteTextures(1, &slot.id);
    slot = ofTextureSlot();
}

void ofGLSLRenderer::drawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    if (atlasTexture == 0) {
        batch.flush();
        const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
        glGenTextures(1, &atlasTexture);
        ofGLUploadCoverage(atlasTexture, atlas.alpha(), atlas.width(), atlas.height(), GL_NEAREST, GL_R8, GL_RED);
    }
    int startX = 0;
    int startY = 0;
    if (!ofGLBitmapTextStart(matrices, frameWidth, frameHeight, x, y, &startX, &startY)) return;
    ofGLSLBatchState state;
    state.program = OF_GLSL_COVERAGE_TEST;
    state.texture = atlasTexture;
    state.windowSpace = true;
    ofGLPutBitmapText(batch, state, text, startX, startY, color);
}

void ofGLSLRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                                const float* uv, int quadCount) {
    if (quadCount <= 0 || coverage == nullptr || w <= 0 || h <= 0) return;
    batch.flush();
    if (!ofGLPrepareGlyphPage(atlas, coverage, w, h, GL_R8, GL_RED)) return;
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
