// The GL renderer's shaders: the program in use, its uniforms and textures,
// and the built-in inputs fed to it at every draw from the batch's vertices
// (or the current colour) and the CPU matrices. Touches the current GL
// context's program, vertex attributes and texture units.
#define GL_GLEXT_PROTOTYPES 1  // shader objects (OpenGL 2.0)
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/ofGLProgram.h"
#include "gl/ofGLRenderer.h"

bool ofGLRenderer::buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                               const char* fragOrigin, std::string* error) {
    batch.flush();
    const bool inUse = shader == &slot;
    const bool built = ofGLBuildProgram(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
    // A program rebuilt while in use stays in use, as its new self.
    if (built && inUse) glUseProgram(slot.program);
    return built;
}

void ofGLRenderer::releaseShader(ofShaderSlot& slot) {
    batch.flush();
    if (shader == &slot) useShader(nullptr);
    ofGLDeleteProgram(slot);
}

void ofGLRenderer::useShader(const ofShaderSlot* slot) {
    // Held shapes were drawn under the program before.
    batch.flush();
    shader = slot != nullptr && slot->program != 0 ? slot : nullptr;
    glUseProgram(shader != nullptr ? shader->program : 0);
}

int ofGLRenderer::uniformAt(const char* name) {
    if (shader == nullptr) return -1;
    // Held shapes were drawn with the uniforms before.
    batch.flush();
    const GLint at = glGetUniformLocation(shader->program, name);
    return at;
}

void ofGLRenderer::setUniformf(const char* name, const float* v, int n) {
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformFloats(at, v, n);
}

void ofGLRenderer::setUniformi(const char* name, int value) {
    const int at = uniformAt(name);
    if (at >= 0) glUniform1i(at, value);
}

void ofGLRenderer::setUniformMatrix4(const char* name, const float* m) {
    const int at = uniformAt(name);
    if (at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, m);
}

void ofGLRenderer::setUniformImage(const char* name, ofTextureSlot& slot, const unsigned char* rgba, int w, int h,
                                   int unit) {
    if (shader == nullptr || unit < 0) return;
    batch.flush();
    if (!prepareImage(slot, rgba, w, h)) return;
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformTexture(at, slot.id, unit);
}

void ofGLRenderer::setUniformBuffer(const char* name, const ofFramebufferSlot& slot, int unit) {
    if (slot.texture == 0 || unit < 0) return;
    const int at = uniformAt(name);
    if (at >= 0) ofGLSetUniformTexture(at, slot.texture, unit);
}

void ofGLRenderer::feedShader(const float* vertices, int strideFloats, int colorAt, int texcoordAt,
                              const float* texcoords) const {
    const int* at = shader->builtins;
    const GLsizei bytes = static_cast<GLsizei>(sizeof(float)) * strideFloats;
    // GL's matrices as they are at this draw: the CPU copies' values, but for
    // the draws that set GL's aside for a moment (text in window pixels,
    // shapes placed in a tile), which a program must follow as well.
    ofMatrix4x4 modelview;
    ofMatrix4x4 projection;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    ofGLUploadBuiltins(*shader, modelview, projection, color);
    if (at[OF_GL_POSITION] >= 0) {
        const GLuint loc = static_cast<GLuint>(at[OF_GL_POSITION]);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 2, GL_FLOAT, GL_FALSE, bytes, vertices);
    }
    if (at[OF_GL_COLOR] >= 0) {
        const GLuint loc = static_cast<GLuint>(at[OF_GL_COLOR]);
        if (colorAt >= 0) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, bytes, vertices + colorAt);
        } else {
            glVertexAttrib4fv(loc, color);
        }
    }
    if (at[OF_GL_TEXCOORD] >= 0) {
        const GLuint loc = static_cast<GLuint>(at[OF_GL_TEXCOORD]);
        if (texcoordAt >= 0) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 2, GL_FLOAT, GL_FALSE, bytes, vertices + texcoordAt);
        } else if (texcoords != nullptr) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 2, GL_FLOAT, GL_FALSE, 0, texcoords);
        } else {
            glVertexAttrib2f(loc, 0.0f, 0.0f);
        }
    }
    if (at[OF_GL_NORMAL] >= 0) glVertexAttrib3f(static_cast<GLuint>(at[OF_GL_NORMAL]), 0.0f, 0.0f, 1.0f);
}

void ofGLRenderer::unfeedShader() const {
    const int* at = shader->builtins;
    for (int i = OF_GL_POSITION; i <= OF_GL_TEXCOORD; i++) {
        if (at[i] >= 0) glDisableVertexAttribArray(static_cast<GLuint>(at[i]));
    }
}
