// Filled polygons through GLU's tessellator (libtess), made once, which
// turns the outline into plain triangles on the CPU for every renderer to
// draw in one triangle-list call. No GL context: only the tessellator is
// used, the system's libGLU on the desktop, the same source built as wasm in
// the browser. Touches the tessellator object and the triangles' vector.
#include "graphics/ofTessellator.h"

#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The polygon being tessellated, and the points the tessellator makes where
// edges cross (x, y, 0 each), kept with their capacity from shape to shape.
const double* shapeCoords = nullptr;
int shapeCount = 0;
std::vector<float>* output = nullptr;
std::vector<double> crossings;
GLUtesselator* tess = nullptr;

// The tessellator hands back our own vertex data: an index into the shape's
// vertices, then the crossings, plus one so that no vertex is a null pointer.
void* vertexTag(int index) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an opaque tag, never dereferenced
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) + 1);
}
int vertexIndex(void* tag) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(tag) - 1);
}

void GLAPIENTRY onVertex(void* tag) {
    const int index = vertexIndex(tag);
    const double* v = index < shapeCount ? shapeCoords + static_cast<std::size_t>(index) * 3
                                         : crossings.data() + static_cast<std::size_t>(index - shapeCount) * 3;
    output->push_back(static_cast<float>(v[0]));
    output->push_back(static_cast<float>(v[1]));
}

void GLAPIENTRY onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out) {
    const int index = shapeCount + static_cast<int>(crossings.size() / 3);
    crossings.push_back(coords[0]);
    crossings.push_back(coords[1]);
    crossings.push_back(0.0);
    *out = vertexTag(index);
}

// With an edge-flag callback the tessellator gives plain triangles only, so
// the whole polygon is one GL_TRIANGLES draw.
void GLAPIENTRY onEdgeFlag(GLboolean /*flag*/) {}
void GLAPIENTRY onBegin(GLenum /*type*/) {}
void GLAPIENTRY onEnd() {}
void GLAPIENTRY onError(GLenum /*error*/) {}  // a polygon it cannot fill draws nothing

GLUtesselator* tessellator() {
    if (tess == nullptr) {
        tess = gluNewTess();
        gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(onVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(onCombine));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(onEdgeFlag));
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(onBegin));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(onEnd));
        gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(onError));
        // Everything lies in the plane z = 0: no normal to estimate.
        gluTessNormal(tess, 0.0, 0.0, 1.0);
        crossings.reserve(static_cast<std::size_t>(3) * 256);
    }
    return tess;
}

}  // namespace

void ofGLUTessellate(const double* xyz, int count, int windingMode, std::vector<float>& triangles) {
    GLUtesselator* t = tessellator();
    shapeCoords = xyz;
    shapeCount = count;
    output = &triangles;
    crossings.clear();
    triangles.clear();
    gluTessProperty(t, GLU_TESS_WINDING_RULE, windingMode);
    gluTessBeginPolygon(t, nullptr);
    gluTessBeginContour(t);
    for (int i = 0; i < count; i++) {
        // GLU reads the coordinates and keeps only the tag: the const goes
        // no further than its interface.
        gluTessVertex(t, const_cast<GLdouble*>(xyz + static_cast<std::size_t>(i) * 3), vertexTag(i));
    }
    gluTessEndContour(t);
    gluTessEndPolygon(t);
    shapeCoords = nullptr;
    output = nullptr;
}
