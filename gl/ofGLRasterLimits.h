// The rasteriser's limits as a GL context reports them (the widest viewport,
// line and point), for the tile renderer. Both GL renderers ask; they differ
// only in which width ranges their profile names. Touches GL's queries only.
#pragma once

#include <GL/gl.h>

#include "graphics/ofBaseRenderer.h"

// smoothLineRange and pointRange: the queries of the smoothed line widths
// and of the point sizes in the caller's profile.
ofRasterLimits ofGLReadRasterLimits(GLenum smoothLineRange, GLenum pointRange);
