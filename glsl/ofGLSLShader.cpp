// The programmable renderer's sketch shaders: built by gl/ofGLProgram (the
// built-in attribute names bound to their slots), drawn with in place of the
// built-in programs (setUserProgram), their uniforms and textures on units.
// Touches the current GL context's programs and texture units, and the log.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/ofGLProgram.h"
#include "glsl/ofGLSLRenderer.h"

bool ofGLSLRenderer::buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                                 const char* fragOrigin, std::string* error) {
    batch.flush();
    ready();
    const bool inUse = shader == &slot;
    // GL may give the new program the old one's name: nothing cached about
    // the old one may pass for the new one.
    if (inUse) setUserProgram(0);
    useProgram(0);
    pointedLayout = 0;
    const bool built = ofGLBuildProgram(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
    // A program rebuilt while in use stays in use, as its new self (or the
    // last good one when the build failed).
    if (inUse) setUserProgram(slot.program);
    return built;
}

void ofGLSLRenderer::releaseShader(ofShaderSlot& slot) {
    batch.flush();
    if (shader == &slot) useShader(nullptr);
    if (programInUse == slot.program) useProgram(0);
    if (pointedProgram == slot.program) pointedLayout = 0;
    ofGLDeleteProgram(slot);
}

void ofGLSLRenderer::useShader(const ofShaderSlot* slot) {
    batch.flush();
    shader = slot != nullptr && slot->program != 0 ? slot : nullptr;
    setUserProgram(shader != nullptr ? shader->program : 0);
}

int ofGLSLRenderer::uniformAt(const char* name) {
    if (shader == nullptr) return -1;
    // Held shapes were drawn with the uniforms before.
    batch.flush();
    const GLint at = glGetUniformLocation(shader->program, name);
    if (at >= 0) useProgram(shader->program);
    return at;
}

void ofGLSLRenderer::setUniformf(const char* name, const float* v, int n) {
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformFloats(at, v, n);
}

void ofGLSLRenderer::setUniformi(const char* name, int value) {
    const int at = uniformAt(name);
    if (at >= 0) glUniform1i(at, value);
}

void ofGLSLRenderer::setUniformMatrix4(const char* name, const float* m) {
    const int at = uniformAt(name);
    if (at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, m);
}

void ofGLSLRenderer::setUniformImage(const char* name, ofTextureSlot& slot, const unsigned char* rgba, int w, int h,
                                     int unit) {
    if (shader == nullptr || unit < 0) return;
    batch.flush();
    if (!prepareImage(slot, rgba, w, h)) return;
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformTexture(at, slot.id, unit);
}

void ofGLSLRenderer::setUniformBuffer(const char* name, const ofFramebufferSlot& slot, int unit) {
    if (slot.texture == 0 || unit < 0) return;
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformTexture(at, slot.texture, unit);
}
