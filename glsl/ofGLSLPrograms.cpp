// The built-in shaders and their compiling. The vertex shader computes
// modelViewProjectionMatrix * position in one product, from a vec4 attribute
// given two components: the fixed-function pipeline does exactly this, and a
// position built in the shader, or the product split in two, would round
// differently and move pixels. Fragment shaders multiply colour and texel as
// the fixed-function texture environment does (GL_MODULATE), and sample as
// it does: projectively, from the texture coordinate (s, t, 0, 1)
// interpolated whole; a plain lookup of (s, t) rounds otherwise where a
// sample falls on a texel edge.
#define GL_GLEXT_PROTOTYPES 1
#include "glsl/ofGLSLPrograms.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include "utils/ofUtils.h"

namespace {

// The one place the language version is named: WebGL2 takes the same
// shaders as GLSL ES 3.00, whose points are sized in the shader.
#ifdef __EMSCRIPTEN__
#define OF_GLSL_VERSION "#version 300 es\nprecision highp float;\n"
#define OF_GLSL_POINT_SIZE "    gl_PointSize = pointSize;\n"
#define OF_GLSL_POINT_SIZE_UNIFORM "uniform float pointSize;\n"
#else
#define OF_GLSL_VERSION "#version 330\n"
#define OF_GLSL_POINT_SIZE ""
#define OF_GLSL_POINT_SIZE_UNIFORM ""
#endif

const char* const kVertex = OF_GLSL_VERSION
    "in vec4 position;\n"
    "in vec4 color;\n"
    "in vec2 texcoord;\n"
    "uniform mat4 modelViewProjectionMatrix;\n"
    "out vec4 vertexColor;\n"
    "out vec4 vertexTexcoord;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    vertexTexcoord = vec4(texcoord, 0.0, 1.0);\n"
    "    gl_Position = modelViewProjectionMatrix * position;\n"
    "}\n";

// Untextured shapes: no texture coordinate to pass on.
const char* const kFlatVertex = OF_GLSL_VERSION
    "in vec4 position;\n"
    "in vec4 color;\n"
    "uniform mat4 modelViewProjectionMatrix;\n"
    "out vec4 vertexColor;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    gl_Position = modelViewProjectionMatrix * position;\n"
    "}\n";

// The batch's vertices, each with the place of its projection times
// model-view in the palette: the same one product per vertex, from a matrix
// chosen per vertex. The palette's size is defined above this text.
const char* const kPaletteVertex =
    "in vec4 position;\n"
    "in vec4 color;\n"
    "in vec2 texcoord;\n"
    "in float matrixIndex;\n"
    "uniform mat4 modelViewProjectionMatrix[OF_PALETTE_SIZE];\n"
    "out vec4 vertexColor;\n"
    "out vec4 vertexTexcoord;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    vertexTexcoord = vec4(texcoord, 0.0, 1.0);\n"
    "    gl_Position = modelViewProjectionMatrix[int(matrixIndex)] * position;\n"
    "}\n";

const char* const kPaletteFlatVertex =
    "in vec4 position;\n"
    "in vec4 color;\n"
    "in float matrixIndex;\n"
    "uniform mat4 modelViewProjectionMatrix[OF_PALETTE_SIZE];\n"
    "out vec4 vertexColor;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    gl_Position = modelViewProjectionMatrix[int(matrixIndex)] * position;\n"
    "}\n";

// Points: the fixed-function pipeline rasterises them by GL's legacy rules
// (the square of pixels about the pixel the centre lies in), a core profile
// as sprites (pixel centres inside the square). The two differ only for a
// centre exactly on a pixel edge or centre; one rasteriser subpixel (1/256
// px) right and up, handed in as pointNudge in normalised units, resolves
// those ties the legacy way and changes no other point.
const char* const kPointVertex = OF_GLSL_VERSION
    "in vec4 position;\n"
    "in vec4 color;\n"
    "uniform mat4 modelViewProjectionMatrix;\n"
    "uniform vec2 pointNudge;\n" OF_GLSL_POINT_SIZE_UNIFORM
    "out vec4 vertexColor;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    gl_Position = modelViewProjectionMatrix * position;\n"
    "    gl_Position.xy += pointNudge * gl_Position.w;\n" OF_GLSL_POINT_SIZE "}\n";

const char* const kFlat = OF_GLSL_VERSION
    "precision highp float;\n"
    "in vec4 vertexColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = vertexColor;\n"
    "}\n";

const char* const kTextured = OF_GLSL_VERSION
    "precision highp float;\n"
    "uniform sampler2D tex0;\n"
    "in vec4 vertexColor;\n"
    "in vec4 vertexTexcoord;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = textureProj(tex0, vertexTexcoord) * vertexColor;\n"
    "}\n";

const char* const kCoverage = OF_GLSL_VERSION
    "precision highp float;\n"
    "uniform sampler2D tex0;\n"
    "in vec4 vertexColor;\n"
    "in vec4 vertexTexcoord;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    fragColor = vec4(vertexColor.rgb, vertexColor.a * textureProj(tex0, vertexTexcoord).r);\n"
    "}\n";

const char* const kCoverageTest = OF_GLSL_VERSION
    "precision highp float;\n"
    "uniform sampler2D tex0;\n"
    "in vec4 vertexColor;\n"
    "in vec4 vertexTexcoord;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float a = vertexColor.a * textureProj(tex0, vertexTexcoord).r;\n"
    "    if (!(a > 0.0)) discard;\n"
    "    fragColor = vec4(vertexColor.rgb, a);\n"
    "}\n";

const char* const kAttributeNames[] = {"position", "color", "texcoord", "normal", "matrixIndex"};

// Vectors of a vertex shader's uniforms the palette leaves free: the
// palette programs have no other, and a driver may keep a few for itself.
constexpr int kOtherUniformVectors = 4;

unsigned int compile(GLenum stage, const char* source, char* error, int errorSize) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr && errorSize > 0) glGetShaderInfoLog(shader, errorSize, nullptr, error);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned int ofGLSLLink(const char* vertexSource, const char* fragmentSource, const char* const* attributeNames,
                        int attributeCount, const char** stage, char* error, int errorSize) {
    if (error != nullptr && errorSize > 0) error[0] = '\0';
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error, errorSize);
    if (vs == 0) {
        if (stage != nullptr) *stage = "vertex";
        return 0;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error, errorSize);
    if (fs == 0) {
        glDeleteShader(vs);
        if (stage != nullptr) *stage = "fragment";
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    for (int i = 0; i < attributeCount; i++) glBindAttribLocation(program, static_cast<GLuint>(i), attributeNames[i]);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr && errorSize > 0) glGetProgramInfoLog(program, errorSize, nullptr, error);
        glDeleteProgram(program);
        if (stage != nullptr) *stage = "link";
        return 0;
    }
    return program;
}

unsigned int ofGLSLMakeBuiltin(ofGLSLBuiltin which) {
    const char* fragment = kFlat;
    const char* vertex = kVertex;
    switch (which) {
        case OF_GLSL_FLAT: vertex = kFlatVertex; break;
        case OF_GLSL_POINTS: vertex = kPointVertex; break;
        case OF_GLSL_TEXTURED: fragment = kTextured; break;
        case OF_GLSL_COVERAGE: fragment = kCoverage; break;
        case OF_GLSL_COVERAGE_TEST: fragment = kCoverageTest; break;
        case OF_GLSL_LIT:
            vertex = ofGLSLLitVertexSource;
            fragment = ofGLSLLitFragmentSource;
            break;
        case OF_GLSL_BUILTIN_COUNT: return 0;
    }
    char error[1024];
    const char* stage = "";
    const unsigned int program = ofGLSLLink(vertex, fragment, kAttributeNames, 4, &stage, error, sizeof(error));
    if (program == 0) ofLog(OF_LOG_ERROR, "GLSL renderer: built-in shader %d, %s stage: %s", which, stage, error);
    return program;
}

int ofGLSLPaletteLimit() {
    GLint components = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
    const int matrices = (components / 4 - kOtherUniformVectors) / 4;
    return matrices < 1 ? 1 : matrices;
}

unsigned int ofGLSLMakePaletteBuiltin(ofGLSLBuiltin which, int paletteSize) {
    const char* fragment = kFlat;
    const char* body = kPaletteVertex;
    switch (which) {
        case OF_GLSL_FLAT: body = kPaletteFlatVertex; break;
        case OF_GLSL_TEXTURED: fragment = kTextured; break;
        case OF_GLSL_COVERAGE: fragment = kCoverage; break;
        case OF_GLSL_COVERAGE_TEST: fragment = kCoverageTest; break;
        case OF_GLSL_POINTS:
        case OF_GLSL_LIT:
        case OF_GLSL_BUILTIN_COUNT: return 0;
    }
    char vertex[1024];
    std::snprintf(vertex, sizeof vertex, "%s#define OF_PALETTE_SIZE %d\n%s", OF_GLSL_VERSION, paletteSize, body);
    char error[1024];
    const char* stage = "";
    const unsigned int program = ofGLSLLink(vertex, fragment, kAttributeNames, 5, &stage, error, sizeof(error));
    if (program == 0) {
        ofLog(OF_LOG_ERROR, "GLSL renderer: built-in shader %d with a palette of %d, %s stage: %s", which, paletteSize,
              stage, error);
    }
    return program;
}

ofGLSLProgramInputs ofGLSLLookUpInputs(unsigned int program) {
    ofGLSLProgramInputs in;
    in.program = program;
    if (program == 0) return in;
    in.position = glGetAttribLocation(program, "position");
    in.color = glGetAttribLocation(program, "color");
    in.texcoord = glGetAttribLocation(program, "texcoord");
    in.normal = glGetAttribLocation(program, "normal");
    in.modelViewProjectionMatrix = glGetUniformLocation(program, "modelViewProjectionMatrix");
    in.modelViewMatrix = glGetUniformLocation(program, "modelViewMatrix");
    in.projectionMatrix = glGetUniformLocation(program, "projectionMatrix");
    in.normalMatrix = glGetUniformLocation(program, "normalMatrix");
    in.globalColor = glGetUniformLocation(program, "globalColor");
    in.texture = glGetUniformLocation(program, "tex0");
    in.pointNudge = glGetUniformLocation(program, "pointNudge");
    in.pointSize = glGetUniformLocation(program, "pointSize");
    in.matrixIndex = glGetAttribLocation(program, "matrixIndex");
    return in;
}
