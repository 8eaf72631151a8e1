// The GL renderer's images: each image's pixels copied to a GL texture on the
// first draw after they change (gl/ofGLImageTexture.h), drawn as a textured
// quad through the batch, sampling the nearest texel where the image lands
// one texel on each pixel. Touches the current GL context's texture objects,
// the texture binding and the log.
#include <GL/gl.h>

#include "gl/ofGLImageTexture.h"
#include "gl/ofGLRenderer.h"

bool ofGLRenderer::prepareImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    return ofGLPrepareImage(batch, slot, rgba, w, h);
}

void ofGLRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                             float dh) {
    if (!prepareImage(slot, rgba, w, h)) return;
    // The first pixel row is the top of the image and of the quad.
    ofGLBatchState state;
    state.texture = slot.id;
    const bool nearest = ofGLImageOnPixels(matrices, frameWidth, frameHeight, x, y, dw, dh, w, h);
    ofGLPutSampledQuad(batch, state, &slot.nearest, nearest, x, y, x + dw, y + dh, 0.0f, 0.0f, 1.0f, 1.0f, color);
}

void ofGLRenderer::releaseImage(ofTextureSlot& slot) {
    // A held draw may still use the texture.
    batch.flush();
    if (slot.id != 0) glDeleteTextures(1, &slot.id);
    slot = ofTextureSlot();
}
