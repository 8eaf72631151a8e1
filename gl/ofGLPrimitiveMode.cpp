// The GL primitive of each of the runtime's primitive modes, for both GL
// renderers.
#include "gl/ofGLPrimitiveMode.h"

GLenum ofGLPrimitiveMode(ofPrimitiveMode mode) {
    switch (mode) {
        case OF_PRIMITIVE_POINTS: return GL_POINTS;
        case OF_PRIMITIVE_LINES: return GL_LINES;
        case OF_PRIMITIVE_LINE_STRIP: return GL_LINE_STRIP;
        case OF_PRIMITIVE_LINE_LOOP: return GL_LINE_LOOP;
        case OF_PRIMITIVE_TRIANGLES: return GL_TRIANGLES;
        case OF_PRIMITIVE_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
        case OF_PRIMITIVE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    }
    return GL_POINTS;
}
