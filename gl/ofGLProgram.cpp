// Building GL shader programs, feeding their built-in uniforms and setting a
// sketch's. Touches the current GL context's shader and program objects,
// uniforms, texture units and the log.
#define GL_GLEXT_PROTOTYPES 1  // shader objects (OpenGL 2.0)
#include "gl/ofGLProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "utils/ofUtils.h"
#ifdef __EMSCRIPTEN__
#include "glsl/ofGLSLESSource.h"
#endif

// Turns a vertex and a fragment source into a linked program held in a slot, and sets uniforms and
// textures for the program in use. ofGLBuildProgram compiles both stages, links them and stores
// where each name of this table landed; ofGLUploadBuiltins later writes to those stored locations.
// The table is indexed by ofGLBuiltin, so its order must follow that enum. Compile and link
// failures go through report, which logs one line and can also hand it to the caller.
const char* const ofGLBuiltinNames[OF_GL_BUILTIN_COUNT] = {
    "position",         "color",        "texcoord",    "normal", "modelViewProjectionMatrix", "modelViewMatrix",
    "projectionMatrix", "normalMatrix", "globalColor",
};

namespace {

// The driver's log on one line: its lines joined by " / ", the last newline
// dropped.
std::string oneLine(std::string log) {
    // The length GL reports counts the closing null, so the string read back ends in one and it is
    // trimmed too: "a\nb\n\0" comes out as "a / b".
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r' || log.back() == ' ' || log.back() == '\0')) {
        log.pop_back();
    }
    std::string line;
    for (char c : log) {
        if (c == '\n') {
            line += " / ";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line.empty() ? "no message from the driver" : line;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 gives an empty string, which oneLine replaces with its own message, so the
    // error line never ends in nothing.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, &log[0]);
    return oneLine(log);
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, &log[0]);
    return oneLine(log);
}

void report(const std::string& line, std::string* error) {
    ofLog(OF_LOG_ERROR, "%s", line.c_str());
    if (error != nullptr) *error = line;
}

// Returns a shader the caller must delete, or 0 once the failure is reported and the shader
// already deleted.
GLuint compile(GLenum stage, const char* source, const char* origin, std::string* error) {
    GLuint shader = glCreateShader(stage);
#ifdef __EMSCRIPTEN__
    // The same sources as the desktop's, in WebGL2's language.
    const std::string es = ofGLSLESSource(source);
    // text points into es, so es has to live until glShaderSource has copied the source.
    const char* text = es.c_str();
    glShaderSource(shader, 1, &text, nullptr);
#else
    glShaderSource(shader, 1, &source, nullptr);
#endif
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        report(std::string("ofShader: ") + origin + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader: " + shaderLog(shader),
               error);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Works on a local program and leaves slot alone until the link has succeeded, so a failed rebuild
// keeps the program the slot already had.
bool ofGLBuildProgram(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                      const char* fragOrigin, std::string* error) {
    const GLuint vert = compile(GL_VERTEX_SHADER, vertSrc, vertOrigin, error);
    if (vert == 0) return false;
    const GLuint frag = compile(GL_FRAGMENT_SHADER, fragSrc, fragOrigin, error);
    if (frag == 0) {
        glDeleteShader(vert);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vert);
    glAttachShader(program, frag);
    // Position at 0: in a compatibility context the fixed-function vertex
    // position feeds attribute 0 too.
    for (int i = OF_GL_POSITION; i <= OF_GL_NORMAL; i++) {
        // Attribute bindings only take effect at the next link, so they are set before
        // glLinkProgram.
        glBindAttribLocation(program, static_cast<GLuint>(i), ofGLBuiltinNames[i]);
    }
    glLinkProgram(program);
    // The linked program keeps its own executable, so the shaders can go whether or not the link
    // worked.
    glDetachShader(program, vert);
    glDetachShader(program, frag);
    glDeleteShader(vert);
    glDeleteShader(frag);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // One origin shared by both stages is named once; otherwise "a.vert" and "a.frag" give
        // "a.vert, a.frag".
        const std::string both = std::string(vertOrigin) == fragOrigin ? std::string(vertOrigin)
                                                                       : std::string(vertOrigin) + ", " + fragOrigin;
        report("ofShader: " + both + ": link: " + programLog(program), error);
        glDeleteProgram(program);
        return false;
    }
    // This resets the whole slot, so it has to come before the new program and its locations are
    // stored.
    ofGLDeleteProgram(slot);
    slot.program = program;
    // GL gives -1 for a name the linked program does not use; the upload skips such uniforms by
    // testing for >= 0.
    for (int i = OF_GL_POSITION; i <= OF_GL_NORMAL; i++) {
        slot.builtins[i] = glGetAttribLocation(program, ofGLBuiltinNames[i]);
    }
    for (int i = OF_GL_MVP; i < OF_GL_BUILTIN_COUNT; i++) {
        slot.builtins[i] = glGetUniformLocation(program, ofGLBuiltinNames[i]);
    }
    return true;
}

// Resetting the slot clears the program id, so a second call deletes nothing.
void ofGLDeleteProgram(ofShaderSlot& slot) {
    if (slot.program != 0) glDeleteProgram(slot.program);
    slot = ofShaderSlot();
}

void ofGLUploadBuiltins(const ofShaderSlot& slot, const ofMatrix4x4& modelview, const ofMatrix4x4& projection,
                        const float* color) {
    const int* at = slot.builtins;
    if (at[OF_GL_MVP] >= 0) {
        ofMatrix4x4 mvp = projection;
        mvp.multiply(modelview.m);
        glUniformMatrix4fv(at[OF_GL_MVP], 1, GL_FALSE, mvp.m);
    }
    if (at[OF_GL_MODELVIEW] >= 0) glUniformMatrix4fv(at[OF_GL_MODELVIEW], 1, GL_FALSE, modelview.m);
    if (at[OF_GL_PROJECTION] >= 0) glUniformMatrix4fv(at[OF_GL_PROJECTION], 1, GL_FALSE, projection.m);
    if (at[OF_GL_NORMAL_MATRIX] >= 0) {
        // The inverse transpose of the model-view's upper 3x3: the transpose
        // of the inverse is the cofactor matrix over the determinant.
        const float* m = modelview.m;
        const float a = m[0], b = m[4], c = m[8];
        const float d = m[1], e = m[5], f = m[9];
        const float g = m[2], h = m[6], i = m[10];
        // Cofactors row by row. For a scale of (2, 1, 1) the diagonal is 1, 2, 2 and det is 2, so
        // the normal matrix has the diagonal 0.5, 1, 1.
        const float co[9] = {e * i - f * h,    -(d * i - f * g), d * h - e * g,    -(b * i - c * h), a * i - c * g,
                             -(a * h - b * g), b * f - c * e,    -(a * f - c * d), a * e - b * d};
        const float det = a * co[0] + b * co[1] + c * co[2];
        // A model-view flattened to no volume has no inverse; the matrix then becomes all zeros
        // instead of dividing by zero.
        const float inv = det != 0.0f ? 1.0f / det : 0.0f;
        // Column-major: element (row, col) is cofactor (row, col) / det.
        const float n[9] = {co[0] * inv, co[3] * inv, co[6] * inv, co[1] * inv, co[4] * inv,
                            co[7] * inv, co[2] * inv, co[5] * inv, co[8] * inv};
        glUniformMatrix3fv(at[OF_GL_NORMAL_MATRIX], 1, GL_FALSE, n);
    }
    if (at[OF_GL_GLOBAL_COLOR] >= 0) glUniform4fv(at[OF_GL_GLOBAL_COLOR], 1, color);
}

void ofGLSetUniformFloats(int at, const float* v, int n) {
    switch (n) {
        case 1: glUniform1f(at, v[0]); break;
        case 2: glUniform2f(at, v[0], v[1]); break;
        case 3: glUniform3f(at, v[0], v[1], v[2]); break;
        case 4: glUniform4f(at, v[0], v[1], v[2], v[3]); break;
        default: break;
    }
}

void ofGLSetUniformTexture(int at, unsigned int texture, int unit) {
    // glBindTexture acts on the active unit, so the unit is selected first.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    // A sampler uniform takes the unit's number, not the texture's id.
    glUniform1i(at, unit);
}
