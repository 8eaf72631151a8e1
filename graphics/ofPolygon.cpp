// Free polygons: vertices gathered in reused storage, filled through one GLU
// tessellator made once, outlined as a line strip or loop.
#include "graphics/ofPolygon.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"

namespace {

// x, y, 0 per vertex, as the tessellator takes them; the points that the
// tessellator makes where edges cross are appended after the shape's own.
std::vector<double> shapeCoords;
int shapeVertexCount = 0;
GLUtesselator* tess = nullptr;

// The tessellator hands back our own vertex data: an index into shapeCoords,
// plus one so that no vertex is a null pointer.
void* vertexTag(int index) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an opaque tag, never dereferenced
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) + 1);
}
int vertexIndex(void* tag) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(tag) - 1);
}

void GLAPIENTRY onVertex(void* tag) {
    const std::size_t i = static_cast<std::size_t>(vertexIndex(tag)) * 3;
    tessVertices.push_back(static_cast<float>(shapeCoords[i]));
    tessVertices.push_back(static_cast<float>(shapeCoords[i + 1]));
}

void GLAPIENTRY onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out) {
    const int index = static_cast<int>(shapeCoords.size() / 3);
    shapeCoords.push_back(coords[0]);
    shapeCoords.push_back(coords[1]);
    shapeCoords.push_back(0.0);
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
    }
    return tess;
}

void fillShape() {
    GLUtesselator* t = tessellator();
    gluTessProperty(t, GLU_TESS_WINDING_RULE, currentStyle.windingMode);
    gluTessBeginPolygon(t, nullptr);
    gluTessBeginContour(t);
    for (int i = 0; i < shapeVertexCount; i++)
        gluTessVertex(t, &shapeCoords[static_cast<std::size_t>(i) * 3], vertexTag(i));
    gluTessEndContour(t);
    gluTessEndPolygon(t);

    ofDrawVertexArray(tessVertices.data(), static_cast<int>(tessVertices.size() / 2), GL_TRIANGLES, false);
}

void outlineShape(bool close) {
    for (int i = 0; i < shapeVertexCount; i++) {
        tessVertices.push_back(static_cast<float>(shapeCoords[static_cast<std::size_t>(i) * 3]));
        tessVertices.push_back(static_cast<float>(shapeCoords[static_cast<std::size_t>(i) * 3 + 1]));
    }
    ofDrawVertexArray(tessVertices.data(), shapeVertexCount, close ? GL_LINE_LOOP : GL_LINE_STRIP, bSmoothHinted);
}

}  // namespace

void ofBeginShape() {
    // The storage keeps its capacity: later shapes of the same size allocate
    // nothing.
    if (shapeCoords.capacity() == 0) {
        constexpr std::size_t kVertices = 256;
        shapeCoords.reserve(3 * kVertices);
        tessVertices.reserve(kVertices * 6);  // two floats per corner, three corners per vertex
    }
    shapeCoords.clear();
    tessVertices.clear();
    shapeVertexCount = 0;
}

void ofVertex(float x, float y) {
    shapeCoords.push_back(x);
    shapeCoords.push_back(y);
    shapeCoords.push_back(0.0);
    shapeVertexCount++;
}

void ofEndShape(bool close) {
    tessVertices.clear();
    if (shapeVertexCount >= 2) {
        if (ofGetFill()) {
            if (shapeVertexCount >= 3) fillShape();
        } else {
            outlineShape(close);
        }
    }
    shapeCoords.clear();
    shapeVertexCount = 0;
}
