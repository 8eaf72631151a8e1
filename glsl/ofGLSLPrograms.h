// The programmable renderer's shader programs: the built-in sources (one
// #version 330 set; a GLES 3.0 / WebGL2 build rewrites the first line and
// nothing else), compiling and linking, and the locations of the inputs every
// program drawn by the renderer may take. Touches the current GL context's
// shader and program objects and the log.
#pragma once

// Fixed attribute slots of the built-in programs; a user program's own
// locations are looked up (ofGLSLProgramInputs).
enum ofGLSLAttribute {
    OF_GLSL_POSITION = 0,  // vec4 position, fed x and y (z = 0, w = 1 by GL's defaults)
    OF_GLSL_COLOR = 1,     // vec4 color, 0..1
    OF_GLSL_TEXCOORD = 2,  // vec2 texcoord, 0..1, the texture's first row at 0
    OF_GLSL_NORMAL = 3,    // vec3 normal
    OF_GLSL_MATRIX = 4     // float matrixIndex: the batch palette's matrix of the vertex
};

// Where a program takes the renderer's inputs; -1 for one it does not use.
// The matrices are mat4 (normalMatrix too: the inverse transpose of the
// model-view, whole); globalColor is the current colour, vec4 0..1.
struct ofGLSLProgramInputs {
    unsigned int program = 0;
    int position = -1;
    int color = -1;
    int texcoord = -1;
    int normal = -1;
    int modelViewProjectionMatrix = -1;
    int modelViewMatrix = -1;
    int projectionMatrix = -1;
    int normalMatrix = -1;
    int globalColor = -1;
    int texture = -1;      // sampler2D tex0, on unit 0
    int pointNudge = -1;   // the built-in points' (see ofGLSLPrograms.cpp)
    int matrixIndex = -1;  // the palette programs' (ofGLSLMakePaletteBuiltin)
    int pointSize = -1;    // the same, in the browser build (WebGL sizes points in the shader)
};

// The locations in a linked program.
ofGLSLProgramInputs ofGLSLLookUpInputs(unsigned int program);

// The lit program's sources (ofGLSLLighting.cpp).
extern const char* const ofGLSLLitVertexSource;
extern const char* const ofGLSLLitFragmentSource;

// The built-in programs.
enum ofGLSLBuiltin {
    OF_GLSL_FLAT = 0,       // the vertex colour
    OF_GLSL_TEXTURED,       // an RGBA texture times the vertex colour
    OF_GLSL_COVERAGE,       // a one-channel coverage texture as the alpha of the vertex colour
    OF_GLSL_COVERAGE_TEST,  // the same, fragments of alpha 0 discarded (bitmap text)
    OF_GLSL_POINTS,         // the vertex colour, points placed as fixed-function GL places them
    OF_GLSL_LIT,            // GL's lighting model per fragment (see ofGLSLLighting.cpp)
    OF_GLSL_BUILTIN_COUNT
};

// Compiles and links one built-in program with its attributes at their
// slots; 0 after logging the driver's message.
unsigned int ofGLSLMakeBuiltin(ofGLSLBuiltin which);

// The batch's form of a built-in program of flat, textured or coverage
// shapes: modelViewProjectionMatrix is an array of paletteSize matrices and
// each vertex names its own by the matrixIndex attribute. 0 after logging
// the driver's message, or for another built-in.
unsigned int ofGLSLMakePaletteBuiltin(ofGLSLBuiltin which, int paletteSize);
// The largest palette a vertex shader of this context takes beside the
// other built-in inputs.
int ofGLSLPaletteLimit();

// Compiles and links a vertex and a fragment source; 0 with the stage and the
// driver's message in *error (error may be null).
unsigned int ofGLSLLink(const char* vertexSource, const char* fragmentSource, const char* const* attributeNames,
                        int attributeCount, const char** stage, char* error, int errorSize);
