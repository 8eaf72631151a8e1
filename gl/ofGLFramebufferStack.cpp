// The begun offscreen buffers of a GL renderer, inside each other. Touches
// the current GL context's framebuffer bindings and viewport, and the log.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects (OpenGL 3.0)
#include "gl/ofGLFramebufferStack.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/ofGLFramebufferObjects.h"
#include "utils/ofUtils.h"

// Keeps what each begin found in an array used last in, first out, so nested buffers unwind in
// reverse order. begin fills the next frame and binds the slot's framebuffer; end pops that frame,
// resolves the slot's colour and rebinds what was saved. Begins beyond the array are only counted
// in refused, so begins and ends must pair up.
ofGLFramebufferStack::Frame* ofGLFramebufferStack::begin(const ofFramebufferSlot& slot, const ofMatrixStack& matrices,
                                                         int frameWidth, int frameHeight) {
    if (slot.framebuffer == 0) return nullptr;
    if (count == kDepth) {
        if (refused == 0) {
            ofLog(OF_LOG_ERROR, "ofFbo: more than %d buffers begun inside each other; drawing stays where it was",
                  kDepth);
        }
        refused++;
        return nullptr;
    }
    Frame& saved = frames[count++];
    saved.matrices = matrices;
    saved.frameWidth = frameWidth;
    saved.frameHeight = frameHeight;
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    GLint drawn = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    saved.drawFramebuffer = static_cast<unsigned int>(drawn);
    saved.readFramebuffer = static_cast<unsigned int>(read);
    glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
    return &saved;
}

const ofGLFramebufferStack::Frame* ofGLFramebufferStack::end(const ofFramebufferSlot& slot) {
    // Refused begins are the innermost, so their ends come first: with 8 frames held and 2 begins
    // refused, the next two ends bring refused to 0 and the third pops frames[7].
    if (refused > 0) {
        refused--;
        return nullptr;
    }
    if (count == 0 || slot.framebuffer == 0) return nullptr;
    const Frame& saved = frames[--count];
    // The resolve changes the framebuffer bindings, so the saved ones go back after it.
    ofGLResolveFramebuffer(slot);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, saved.drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, saved.readFramebuffer);
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    return &saved;
}
