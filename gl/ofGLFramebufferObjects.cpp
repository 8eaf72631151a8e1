// An offscreen buffer's GL objects for both GL renderers: a colour texture
// drawn into directly, or a multisampled colour renderbuffer resolved into
// it, and a depth renderbuffer when asked for. Touches the current GL
// context's framebuffers, renderbuffers, textures and clear values (put
// back), and the log.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects (OpenGL 3.0)
#include "gl/ofGLFramebufferObjects.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "gl/ofGLReadPixels.h"
#include "utils/ofUtils.h"

namespace {

// The largest side a buffer can have: its texture, its renderbuffers and the
// viewport drawing into it must all reach it.
GLint largestBufferSide() {
    GLint texture = 0;
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({texture, renderbuffer, viewport[0], viewport[1]});
}

// Clears the bound framebuffer to transparent black, the clear values kept
// by hand: a core context has no attribute stack.
void clearToNothing(GLbitfield what) {
    GLfloat colour[4] = {0, 0, 0, 0};
    GLfloat depth = 1.0f;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(what);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClearDepth(depth);
}

}  // namespace

bool ofGLFramebufferFits(int w, int h) {
    const GLint largest = largestBufferSide();
    if (w <= 0 || h <= 0 || w > largest || h > largest) {
        ofLog(OF_LOG_ERROR, "ofFbo: %d x %d is not a size a buffer can have here (1 to %d a side); not allocated", w, h,
              static_cast<int>(largest));
        return false;
    }
    return true;
}

bool ofGLMakeFramebuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) {
    const int w = settings.width;
    const int h = settings.height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::max(0, std::min(settings.numSamples, static_cast<int>(maxSamples)));

    GLint drawn = 0;
    GLint read = 0;
    GLint texture = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    (void)glGetError();

    const GLenum format = settings.floatColor ? GL_RGBA32F : GL_RGBA8;
    ofFramebufferSlot made;
    made.width = w;
    made.height = h;
    made.samples = samples;
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, GL_RGBA,
                 settings.floatColor ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));

    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    if (samples > 0) {
        // Drawn multisampled, resolved into the texture at the end.
        glGenRenderbuffers(1, &made.colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, made.colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.colorBuffer);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
    }
    if (settings.useDepth) {
        glGenRenderbuffers(1, &made.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, made.depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 0) {
        glGenFramebuffers(1, &made.resolve);
        glBindFramebuffer(GL_FRAMEBUFFER, made.resolve);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    const GLenum error = glGetError();
    if (status == GL_FRAMEBUFFER_COMPLETE && error == GL_NO_ERROR) {
        // A new buffer starts transparent black, whatever the memory held:
        // its texture too, which is what it shows before its first end.
        glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
        clearToNothing(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (made.resolve != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, made.resolve);
            clearToNothing(GL_COLOR_BUFFER_BIT);
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        ofLog(OF_LOG_ERROR, "ofFbo: the %d x %d buffer could not be made (framebuffer status 0x%04x, GL error 0x%04x)",
              w, h, static_cast<unsigned>(status), static_cast<unsigned>(error));
        ofGLDeleteFramebuffer(made);
        return false;
    }
    slot = made;
    return true;
}

void ofGLDeleteFramebuffer(ofFramebufferSlot& slot) {
    if (slot.framebuffer != 0) glDeleteFramebuffers(1, &slot.framebuffer);
    if (slot.resolve != 0) glDeleteFramebuffers(1, &slot.resolve);
    if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
    if (slot.colorBuffer != 0) glDeleteRenderbuffers(1, &slot.colorBuffer);
    if (slot.depthBuffer != 0) glDeleteRenderbuffers(1, &slot.depthBuffer);
    slot = ofFramebufferSlot();
}

void ofGLResolveFramebuffer(const ofFramebufferSlot& slot) {
    if (slot.resolve == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, slot.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot.resolve);
    glBlitFramebuffer(0, 0, slot.width, slot.height, 0, 0, slot.width, slot.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ofGLReadFramebuffer(const ofFramebufferSlot& slot, bool beingDrawn, unsigned char* dst) {
    const GLuint source = slot.resolve != 0 ? slot.resolve : slot.framebuffer;
    if (source == 0) return;
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (slot.resolve != 0 && beingDrawn) {
        // Read while still drawn into: resolve what is there so far.
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        ofGLResolveFramebuffer(slot);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    ofGLReadFramePixels(0, 0, slot.width, slot.height, slot.width, slot.height, dst);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}
