// Meshes: the data kept as the renderer takes it (floats, colours in 0..1),
// indices checked against the vertices once per change before any draw.
#include "graphics/ofMesh.h"

#include "graphics/ofCurrentRenderer.h"
#include "utils/ofUtils.h"

// Collects vertex data in flat arrays and gives the current renderer pointers into them when
// drawn. Edits go through changed(), which drops the last index check and lets a subclass react.
// The three draw calls meet in drawAs(), which stops at an empty mesh or an index out of range,
// then passes arrays() and the buffer slot, null unless a subclass supplies one.
void ofMesh::setMode(ofPrimitiveMode m) {
    mode = m;
    changed();
}

void ofMesh::addVertex(const ofVec3f& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    changed();
}

void ofMesh::addColor(const ofColor& c) {
    float unit[4];
    ofColorToUnit(c, unit);
    colors.insert(colors.end(), unit, unit + 4);
    changed();
}

void ofMesh::addTexCoord(const ofVec2f& t) {
    texCoords.insert(texCoords.end(), {t.x, t.y});
    changed();
}

void ofMesh::addNormal(const ofVec3f& n) {
    normals.insert(normals.end(), {n.x, n.y, n.z});
    changed();
}

void ofMesh::addIndex(unsigned int i) {
    indices.push_back(i);
    changed();
}

void ofMesh::addTriangle(unsigned int a, unsigned int b, unsigned int c) {
    indices.insert(indices.end(), {a, b, c});
    changed();
}

void ofMesh::clear() {
    vertices.clear();
    colors.clear();
    texCoords.clear();
    normals.clear();
    indices.clear();
    changed();
}

ofVec3f ofMesh::getVertex(int i) const {
    // A number outside the mesh gives a default vector instead of a read past the array;
    // setVertex() ignores such a number.
    if (i < 0 || i >= getNumVertices()) return ofVec3f();
    const std::size_t k = 3 * static_cast<std::size_t>(i);
    return ofVec3f(vertices[k], vertices[k + 1], vertices[k + 2]);
}

void ofMesh::setVertex(int i, const ofVec3f& v) {
    if (i < 0 || i >= getNumVertices()) return;
    const std::size_t k = 3 * static_cast<std::size_t>(i);
    vertices[k] = v.x;
    vertices[k + 1] = v.y;
    vertices[k + 2] = v.z;
    changed();
}

ofMeshArrays ofMesh::arrays() const {
    ofMeshArrays a;
    a.mode = mode;
    a.vertexCount = getNumVertices();
    a.xyz = vertices.empty() ? nullptr : vertices.data();
    // Per-vertex data is used only when every vertex has it: a renderer reads
    // vertexCount of each array it is given.
    if (getNumColors() >= a.vertexCount && a.vertexCount > 0) a.rgba = colors.data();
    // With 4 vertices, 3 coordinates are not passed on at all, while 5 are, the fifth being spare.
    if (getNumTexCoords() >= a.vertexCount && a.vertexCount > 0) a.uv = texCoords.data();
    if (getNumNormals() >= a.vertexCount && a.vertexCount > 0) a.normals = normals.data();
    a.indexCount = getNumIndices();
    a.indices = indices.empty() ? nullptr : indices.data();
    return a;
}

// Scans the indices only after a change and keeps the answer in valid, so drawing an unchanged
// mesh again costs no scan. With 4 vertices, index 3 passes and 4 fails; a mesh without indices
// passes.
bool ofMesh::indicesInRange() {
    if (!checked) {
        const unsigned int n = static_cast<unsigned int>(getNumVertices());
        valid = true;
        for (unsigned int i : indices) {
            if (i >= n) {
                valid = false;
                break;
            }
        }
        checked = true;
        // Only a passing check rearms the error line, so edits that leave a bad index in place do
        // not log it again.
        if (valid) reported = false;
    }
    if (!valid && !reported) {
        ofLog(OF_LOG_ERROR, "ofMesh: an index is past the last of its %d vertices; the mesh is not drawn",
              getNumVertices());
        reported = true;
    }
    return valid;
}

void ofMesh::drawAs(ofMeshDrawStyle style) {
    if (vertices.empty() || !indicesInRange()) return;
    ofGetCurrentRenderer().drawMesh(arrays(), style, slot());
}

void ofMesh::draw() {
    drawAs(OF_MESH_FILL);
}

void ofMesh::drawWireframe() {
    drawAs(OF_MESH_WIREFRAME);
}

void ofMesh::drawVertices() {
    drawAs(OF_MESH_POINTS);
}
