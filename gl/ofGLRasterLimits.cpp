// The rasteriser's limits read from the current GL context.
#include "gl/ofGLRasterLimits.h"

// Returns the viewport limits and the upper end of three ranges; range[1] is 1 before each range
// query, so 1 remains if GL rejects the enum and writes nothing.
ofRasterLimits ofGLReadRasterLimits(GLenum smoothLineRange, GLenum pointRange) {
    ofRasterLimits limits;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits.viewport);
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    limits.aliasedLine = range[1];
    range[1] = 1.0f;
    glGetFloatv(smoothLineRange, range);
    limits.smoothLine = range[1];
    range[1] = 1.0f;
    glGetFloatv(pointRange, range);
    limits.point = range[1];
    return limits;
}
