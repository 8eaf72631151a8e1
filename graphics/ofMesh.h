// ofMesh, vertex data that a sketch builds and draws: positions, and per
// vertex where given colours, texture coordinates and normals, with indices
// that pick the vertices in drawing order, in one primitive mode. Drawn by
// the current renderer through the current matrices. Touches only its own
// storage; drawing allocates nothing.
#pragma once

#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofColor.h"
#include "utils/ofVec2f.h"
#include "utils/ofVec3f.h"

class ofMesh {
public:
    ofMesh() = default;
    virtual ~ofMesh() = default;
    ofMesh(const ofMesh&) = default;
    ofMesh& operator=(const ofMesh&) = default;

    // How the vertices (or indices) join: OF_PRIMITIVE_TRIANGLES by default.
    void setMode(ofPrimitiveMode mode);
    ofPrimitiveMode getMode() const { return mode; }

    void addVertex(const ofVec3f& v);
    // A colour for the vertex of the same number (components 0..255); a mesh
    // with colours draws them for as many vertices as have one, and the
    // current colour for none of them unless every vertex has one.
    void addColor(const ofColor& c);
    void addTexCoord(const ofVec2f& t);
    void addNormal(const ofVec3f& n);
    void addIndex(unsigned int i);
    // Three indices: one triangle of OF_PRIMITIVE_TRIANGLES.
    void addTriangle(unsigned int a, unsigned int b, unsigned int c);
    // Everything gone; the mode stays.
    void clear();

    int getNumVertices() const { return static_cast<int>(vertices.size() / 3); }
    int getNumIndices() const { return static_cast<int>(indices.size()); }
    int getNumColors() const { return static_cast<int>(colors.size() / 4); }
    int getNumNormals() const { return static_cast<int>(normals.size() / 3); }
    int getNumTexCoords() const { return static_cast<int>(texCoords.size() / 2); }
    ofVec3f getVertex(int i) const;
    void setVertex(int i, const ofVec3f& v);

    // Its faces, the edges of its faces, or each vertex as a point as wide as
    // the line width. A mesh with an index past its last vertex is not drawn:
    // one error line says so, once until the mesh changes.
    void draw();
    void drawWireframe();
    void drawVertices();

    // The arrays as the renderer takes them (valid until the mesh changes).
    ofMeshArrays arrays() const;

protected:
    // What a change does; ofVboMesh also marks its GPU copy stale.
    virtual void changed() { checked = false; }
    virtual ofBufferSlot* slot() { return nullptr; }

private:
    void drawAs(ofMeshDrawStyle style);
    bool indicesInRange();

    ofPrimitiveMode mode = OF_PRIMITIVE_TRIANGLES;
    std::vector<float> vertices;   // x, y, z
    std::vector<float> colors;     // r, g, b, a in 0..1
    std::vector<float> texCoords;  // s, t
    std::vector<float> normals;    // x, y, z
    std::vector<unsigned int> indices;
    bool checked = false;  // the indices were found in range since the last change
    bool valid = true;
    bool reported = false;
};
