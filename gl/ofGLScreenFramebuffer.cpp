// glBindFramebuffer in front of GL's: 0 becomes the frame's framebuffer, any
// other name goes through as it is. Sketches linked with the runtime call
// this one; it calls the next definition (the GL library's). Touches GL's
// framebuffer binding.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/ofGLScreenFramebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

namespace {

GLuint screenFramebuffer = 0;

PFNGLBINDFRAMEBUFFERPROC nextBindFramebuffer() {
    static PFNGLBINDFRAMEBUFFERPROC next =
        reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(dlsym(RTLD_NEXT, "glBindFramebuffer"));
    return next;
}

}  // namespace

void ofGLSetScreenFramebuffer(unsigned int framebuffer) {
    screenFramebuffer = framebuffer;
}

unsigned int ofGLGetScreenFramebuffer() {
    return screenFramebuffer;
}

extern "C" void glBindFramebuffer(GLenum target, GLuint framebuffer) {
    PFNGLBINDFRAMEBUFFERPROC next = nextBindFramebuffer();
    if (next == nullptr) return;
    next(target, framebuffer == 0 ? screenFramebuffer : framebuffer);
}
