// The programmable renderer's offscreen buffers: their GL objects made and
// read by gl/ofGLFramebufferObjects.h, begun and ended in
// gl/ofGLFramebufferStack.h with the CPU matrices (handed to the programs as
// uniforms), and drawn as a textured quad the right way up. Touches the
// current GL context's framebuffers, textures and viewport, and the log.
#include "gl/ofGLFramebufferObjects.h"
#include "gl/ofGLImageTexture.h"
#include "glsl/ofGLSLRenderer.h"

bool ofGLSLRenderer::allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) {
    batch.flush();
    ready();
    if (!ofGLFramebufferFits(settings.width, settings.height)) return false;
    releaseBuffer(slot);
    return ofGLMakeFramebuffer(slot, settings);
}

void ofGLSLRenderer::releaseBuffer(ofFramebufferSlot& slot) {
    // A held draw may still use its texture.
    batch.flush();
    ofGLDeleteFramebuffer(slot);
}

void ofGLSLRenderer::beginBuffer(ofFramebufferSlot& slot) {
    batch.flush();
    if (buffers.begin(slot, matrices, frameWidth, frameHeight) == nullptr) return;
    viewport(slot.width, slot.height);
    setupScreen(slot.width, slot.height);
}

void ofGLSLRenderer::endBuffer(ofFramebufferSlot& slot) {
    batch.flush();
    const ofGLFramebufferStack::Frame* saved = buffers.end(slot);
    if (saved == nullptr) return;
    // The stack put GL's viewport back; points are nudged by its size.
    viewportSize[0] = saved->viewport[2];
    viewportSize[1] = saved->viewport[3];
    frameWidth = saved->frameWidth;
    frameHeight = saved->frameHeight;
    matrices = saved->matrices;
    matricesChanged();
}

void ofGLSLRenderer::drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) {
    if (slot.texture == 0) return;
    // The texture's first row is the buffer's bottom: the quad's top takes
    // t = 1, so the buffer shows the right way up.
    ofGLSLBatchState state;
    state.program = OF_GLSL_TEXTURED;
    state.texture = slot.texture;
    // At its own size every pixel is one texel: sampled alone, as images are.
    const bool nearest = w == static_cast<float>(slot.width) && h == static_cast<float>(slot.height);
    ofGLPutSampledQuad(batch, state, &slot.nearest, nearest, x, y, x + w, y + h, 0.0f, 1.0f, 1.0f, 0.0f, color);
}

void ofGLSLRenderer::readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) {
    batch.flush();
    ofGLReadFramebuffer(slot, buffers.depth() > 0, dst);
}
