// ofGLProgram, GL shader programs for any GL renderer: compiling and linking
// a vertex and a fragment source with one error line on failure, the names
// of the built-in inputs every drawing call feeds, the upload of the
// built-in uniforms from the CPU matrices, and a sketch's uniform values and
// textures. Touches the current GL context.
#pragma once

#include <string>

#include "graphics/ofBaseRenderer.h"

// The built-in inputs, in the order of ofShaderSlot::builtins.
enum ofGLBuiltin {
    OF_GL_POSITION = 0,   // attribute vec4, fed x, y (z 0, w 1)
    OF_GL_COLOR,          // attribute vec4, 0..1
    OF_GL_TEXCOORD,       // attribute vec2, 0..1 across an image
    OF_GL_NORMAL,         // attribute vec3, (0, 0, 1) for flat shapes
    OF_GL_MVP,            // uniform mat4 modelViewProjectionMatrix
    OF_GL_MODELVIEW,      // uniform mat4 modelViewMatrix
    OF_GL_PROJECTION,     // uniform mat4 projectionMatrix
    OF_GL_NORMAL_MATRIX,  // uniform mat3 normalMatrix
    OF_GL_GLOBAL_COLOR,   // uniform vec4 globalColor, the current colour
    OF_GL_BUILTIN_COUNT
};
extern const char* const ofGLBuiltinNames[OF_GL_BUILTIN_COUNT];

// Compiles and links; on success slot holds the program (any program it held
// before is deleted) and its built-ins' locations. The attributes are bound
// to locations 0..3 in the order above, unless the source places them. On
// failure logs one error line: the stage's origin (both for a link error),
// the stage (vertex, fragment, link) and the driver's message, its lines
// joined, and keeps it in *error when that is not null.
bool ofGLBuildProgram(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                      const char* fragOrigin, std::string* error);
void ofGLDeleteProgram(ofShaderSlot& slot);

// Sets the built-in uniforms of the program in use (slot's) from the
// model-view and projection matrices and the colour (four floats 0..1).
void ofGLUploadBuiltins(const ofShaderSlot& slot, const ofMatrix4x4& modelview, const ofMatrix4x4& projection,
                        const float* color);

// A sketch's uniform at location `at` of the program in use: n floats (1 to
// 4; any other n sets nothing), or a sampler reading texture bound on unit
// (unit 0 left the active one, where the renderers' batches bind).
void ofGLSetUniformFloats(int at, const float* values, int n);
void ofGLSetUniformTexture(int at, unsigned int texture, int unit);
