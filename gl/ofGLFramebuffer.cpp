// The GL renderer's offscreen buffers: their GL objects made and read by
// gl/ofGLFramebufferObjects.h, begun and ended in gl/ofGLFramebufferStack.h,
// with GL's own matrix stacks kept beside the CPU copy, and drawn as a
// textured quad the right way up. Touches the current GL context's
// framebuffers, textures, viewport and matrices, and the log.
#include <GL/gl.h>

#include "gl/ofGLFramebufferObjects.h"
#include "gl/ofGLImageTexture.h"
#include "gl/ofGLRenderer.h"

bool ofGLRenderer::allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) {
    flush();
    if (!ofGLFramebufferFits(settings.width, settings.height)) return false;
    releaseBuffer(slot);
    return ofGLMakeFramebuffer(slot, settings);
}

void ofGLRenderer::releaseBuffer(ofFramebufferSlot& slot) {
    // A held draw may still use its texture.
    flush();
    ofGLDeleteFramebuffer(slot);
}

void ofGLRenderer::beginBuffer(ofFramebufferSlot& slot) {
    flush();
    if (buffers.begin(slot, matrices, frameWidth, frameHeight) == nullptr) return;
    // GL's own stacks keep the frame's matrices exactly; the model-view
    // stack only while it has room (else they are loaded back at the end).
    bool& pushed = pushedModelview[buffers.depth() - 1];
    pushed = matrices.getDepth() < ofMatrixStack::kDepth;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (pushed) {
        glPushMatrix();
        matrices.pushMatrix();
    }
    viewport(slot.width, slot.height);
    setupScreen(slot.width, slot.height);
}

void ofGLRenderer::endBuffer(ofFramebufferSlot& slot) {
    flush();
    const ofGLFramebufferStack::Frame* saved = buffers.end(slot);
    if (saved == nullptr) return;
    frameWidth = saved->frameWidth;
    frameHeight = saved->frameHeight;
    matrices = saved->matrices;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (pushedModelview[buffers.depth()]) {
        glPopMatrix();
    } else {
        glLoadMatrixf(matrices.get(OF_MATRIX_MODELVIEW).m);
    }
}

void ofGLRenderer::drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) {
    if (slot.texture == 0) return;
    // The texture's first row is the buffer's bottom: the quad's top takes
    // t = 1, so the buffer shows the right way up.
    ofGLBatchState state;
    state.texture = slot.texture;
    // At its own size every pixel is one texel: sampled alone, as images are.
    const bool nearest = w == static_cast<float>(slot.width) && h == static_cast<float>(slot.height);
    ofGLPutSampledQuad(batch, state, &slot.nearest, nearest, x, y, x + w, y + h, 0.0f, 1.0f, 1.0f, 0.0f, color);
}

void ofGLRenderer::readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) {
    flush();
    ofGLReadFramebuffer(slot, buffers.depth() > 0, dst);
}
