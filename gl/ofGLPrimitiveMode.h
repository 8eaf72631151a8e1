// GL's primitive of each of the runtime's primitive modes, for both GL
// renderers. Declaration only.
#pragma once

#include <GL/gl.h>

#include "graphics/ofBaseRenderer.h"

GLenum ofGLPrimitiveMode(ofPrimitiveMode mode);
