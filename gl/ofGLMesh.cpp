// The GL renderer's meshes: client arrays, or buffers kept on the GPU for a
// mesh that brings a slot (uploaded again only when the slot is stale), drawn
// with one glDrawArrays or glDrawElements; wireframes through the polygon
// mode; and the depth test. Touches the current GL context's arrays, buffer
// bindings, polygon mode and current colour, and puts back what it changed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include "gl/ofGLRenderer.h"

namespace {

enum BufferKind {
    kPositions = 0,
    kColours,
    kTexCoords,
    kNormals,
    kIndices
};

// Uploads data into the slot's buffer of that kind (made on first use), or
// frees the buffer when there is no data.
void upload(ofBufferSlot& slot, BufferKind kind, const void* data, std::size_t bytes) {
    GLuint& id = slot.ids[kind];
    if (data == nullptr || bytes == 0) {
        if (id != 0) glDeleteBuffers(1, &id);
        id = 0;
        return;
    }
    if (id == 0) glGenBuffers(1, &id);
    const GLenum target = kind == kIndices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    glBindBuffer(target, id);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

// Where an array comes from: the slot's buffer (offset 0) or client memory.
const void* source(const ofBufferSlot* slot, BufferKind kind, const void* data) {
    if (slot == nullptr) return data;
    glBindBuffer(kind == kIndices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, slot->ids[kind]);
    return nullptr;
}

}  // namespace

void ofGLRenderer::drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) {
    if (mesh.vertexCount <= 0 || mesh.xyz == nullptr) return;
    flush();
    const std::size_t n = static_cast<std::size_t>(mesh.vertexCount);
    if (slot != nullptr && slot->stale) {
        upload(*slot, kPositions, mesh.xyz, n * 3 * sizeof(float));
        upload(*slot, kColours, mesh.rgba, mesh.rgba != nullptr ? n * 4 * sizeof(float) : 0);
        upload(*slot, kTexCoords, mesh.uv, mesh.uv != nullptr ? n * 2 * sizeof(float) : 0);
        upload(*slot, kNormals, mesh.normals, mesh.normals != nullptr ? n * 3 * sizeof(float) : 0);
        upload(*slot, kIndices, mesh.indices,
               mesh.indexCount > 0 ? static_cast<std::size_t>(mesh.indexCount) * sizeof(unsigned int) : 0);
        slot->stale = false;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, source(slot, kPositions, mesh.xyz));
    if (mesh.rgba != nullptr) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, source(slot, kColours, mesh.rgba));
    }
    if (mesh.normals != nullptr) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, source(slot, kNormals, mesh.normals));
    }
    if (style == OF_MESH_POINTS) {
        // Every vertex once, whatever the indices say.
        glDrawArrays(GL_POINTS, 0, mesh.vertexCount);
    } else {
        if (style == OF_MESH_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        const GLenum mode = ofGLPrimitiveMode(mesh.mode);
        if (mesh.indexCount > 0) {
            glDrawElements(mode, mesh.indexCount, GL_UNSIGNED_INT, source(slot, kIndices, mesh.indices));
        } else {
            glDrawArrays(mode, 0, mesh.vertexCount);
        }
        if (style == OF_MESH_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    if (slot != nullptr) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    if (mesh.normals != nullptr) glDisableClientState(GL_NORMAL_ARRAY);
    if (mesh.rgba != nullptr) {
        glDisableClientState(GL_COLOR_ARRAY);
        // A colour array leaves GL's current colour undefined.
        glColor4f(color[0], color[1], color[2], color[3]);
    }
}

void ofGLRenderer::releaseBuffers(ofBufferSlot& slot) {
    for (GLuint& id : slot.ids) {
        if (id != 0) glDeleteBuffers(1, &id);
        id = 0;
    }
    slot.stale = true;
}

void ofGLRenderer::setDepthTest(bool on) {
    flush();
    if (on) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}
