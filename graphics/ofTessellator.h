// Polygons filled by GLU's tessellator, on the CPU: plain triangles for any
// renderer (GL, GLSL, the browser's) to draw. Touches GLU's tessellator
// object (made once).
#pragma once

#include <vector>

// The closed outline of count vertices (x, y, z triples, z 0) under the
// winding rule given (OF_POLY_WINDING_..., GLU's own values) as separate
// triangles, x, y each, into triangles (cleared first; it keeps its
// capacity). A polygon GLU cannot fill gives none.
void ofGLUTessellate(const double* xyz, int count, int windingMode, std::vector<float>& triangles);
