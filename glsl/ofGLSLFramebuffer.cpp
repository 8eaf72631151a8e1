// The programmable renderer's offscreen buffers: framebuffer objects with a
// colour texture (and a multisampled colour resolved into it), begun and
// ended in a stack that saves the frame's bindings, viewport and CPU
// matrices, drawn as a textured quad the right way up and read back top row
// first. Touches the current GL context's framebuffers, textures, viewport
// and the log.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "glsl/ofGLSLRenderer.h"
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

void deleteAll(ofFramebufferSlot& slot) {
    if (slot.framebuffer != 0) glDeleteFramebuffers(1, &slot.framebuffer);
    if (slot.resolve != 0) glDeleteFramebuffers(1, &slot.resolve);
    if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
    if (slot.colorBuffer != 0) glDeleteRenderbuffers(1, &slot.colorBuffer);
    if (slot.depthBuffer != 0) glDeleteRenderbuffers(1, &slot.depthBuffer);
    slot = ofFramebufferSlot();
}

// Clears the bound framebuffer to transparent black, the clear values kept.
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

bool ofGLSLRenderer::allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) {
    batch.flush();
    ready();
    const int w = settings.width;
    const int h = settings.height;
    const GLint largest = largestBufferSide();
    if (w <= 0 || h <= 0 || w > largest || h > largest) {
        ofLog(OF_LOG_ERROR, "ofFbo: %d x %d is not a size a buffer can have here (1 to %d a side); not allocated", w, h,
              static_cast<int>(largest));
        return false;
    }
    releaseBuffer(slot);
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
        // A new buffer starts transparent black, whatever the memory held.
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
        deleteAll(made);
        return false;
    }
    slot = made;
    return true;
}

void ofGLSLRenderer::releaseBuffer(ofFramebufferSlot& slot) {
    // A held draw may still use its texture.
    batch.flush();
    deleteAll(slot);
}

void ofGLSLRenderer::beginBuffer(ofFramebufferSlot& slot) {
    batch.flush();
    if (slot.framebuffer == 0) return;
    if (bufferDepth == kBufferDepth) {
        if (refusedDepth == 0) {
            ofLog(OF_LOG_ERROR, "ofFbo: more than %d buffers begun inside each other; drawing stays where it was",
                  kBufferDepth);
        }
        refusedDepth++;
        return;
    }
    BufferFrame& saved = bufferFrames[bufferDepth++];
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
    viewport(slot.width, slot.height);
    setupScreen(slot.width, slot.height);
}

void ofGLSLRenderer::endBuffer(ofFramebufferSlot& slot) {
    batch.flush();
    if (refusedDepth > 0) {
        refusedDepth--;
        return;
    }
    if (bufferDepth == 0 || slot.framebuffer == 0) return;
    const BufferFrame& saved = bufferFrames[--bufferDepth];
    if (slot.resolve != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, slot.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot.resolve);
        glBlitFramebuffer(0, 0, slot.width, slot.height, 0, 0, slot.width, slot.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, saved.drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, saved.readFramebuffer);
    setViewportRect(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    frameWidth = saved.frameWidth;
    frameHeight = saved.frameHeight;
    matrices = saved.matrices;
    matricesChanged();
}

void ofGLSLRenderer::drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) {
    if (slot.texture == 0) return;
    // At its own size every pixel is one texel: sampled alone, as images are.
    const bool nearest = w == static_cast<float>(slot.width) && h == static_cast<float>(slot.height);
    if (nearest != slot.nearest) {
        batch.flush();
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindTexture(GL_TEXTURE_2D, 0);
        slot.nearest = nearest;
    }
    // The texture's first row is the buffer's bottom: the quad's top takes
    // t = 1, so the buffer shows the right way up.
    ofGLSLBatchState state;
    state.program = OF_GLSL_TEXTURED;
    state.texture = slot.texture;
    float* p = batch.reserve(state, 6);
    p = ofGLSLBatch::put(p, x, y, 0.0f, 1.0f, color);
    p = ofGLSLBatch::put(p, x + w, y, 1.0f, 1.0f, color);
    p = ofGLSLBatch::put(p, x + w, y + h, 1.0f, 0.0f, color);
    p = ofGLSLBatch::put(p, x, y, 0.0f, 1.0f, color);
    p = ofGLSLBatch::put(p, x + w, y + h, 1.0f, 0.0f, color);
    ofGLSLBatch::put(p, x, y + h, 0.0f, 0.0f, color);
}

void ofGLSLRenderer::readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) {
    batch.flush();
    const GLuint source = slot.resolve != 0 ? slot.resolve : slot.framebuffer;
    if (source == 0) return;
    GLint read = 0;
    GLint pack = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack);
    if (slot.resolve != 0 && bufferDepth > 0) {
        // Read while still drawn into: resolve what is there so far.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, slot.framebuffer);
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, slot.resolve);
        glBlitFramebuffer(0, 0, slot.width, slot.height, 0, 0, slot.width, slot.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // A core context has no attribute stack: the packing set aside by hand.
    const GLenum names[4] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS};
    const GLint wanted[4] = {4, 0, 0, 0};
    GLint kept[4] = {4, 0, 0, 0};
    for (int i = 0; i < 4; i++) {
        glGetIntegerv(names[i], &kept[i]);
        glPixelStorei(names[i], wanted[i]);
    }
    glReadPixels(0, 0, slot.width, slot.height, GL_RGBA, GL_UNSIGNED_BYTE, dst);
    for (int i = 0; i < 4; i++) glPixelStorei(names[i], kept[i]);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pack));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    // GL reads bottom row first.
    const std::size_t row = static_cast<std::size_t>(slot.width) * 4;
    for (int top = 0, bottom = slot.height - 1; top < bottom; top++, bottom--) {
        std::swap_ranges(dst + row * static_cast<std::size_t>(top), dst + row * static_cast<std::size_t>(top + 1),
                         dst + row * static_cast<std::size_t>(bottom));
    }
}
