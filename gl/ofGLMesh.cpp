// The GL renderer's meshes: client arrays, or buffers kept on the GPU for a
// mesh that brings a slot (uploaded again only when the slot is stale), drawn
// with one glDrawArrays or glDrawElements; wireframes through the polygon
// mode; and the depth test. Touches the current GL context's arrays, buffer
// bindings, polygon mode and current colour, and puts back what it changed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/ofGLMeshBuffers.h"
#include "gl/ofGLPrimitiveMode.h"
#include "gl/ofGLRenderer.h"

namespace {

// Where an array comes from: the slot's buffer (offset 0) or client memory.
const void* source(const ofBufferSlot* slot, ofGLMeshBuffer kind, const void* data) {
    if (slot == nullptr) return data;
    glBindBuffer(kind == OF_GL_MESH_INDICES ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, slot->ids[kind]);
    return nullptr;
}

}  // namespace

void ofGLRenderer::drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) {
    if (mesh.vertexCount <= 0 || mesh.xyz == nullptr) return;
    flush();
    if (slot != nullptr && slot->stale) ofGLUploadMeshBuffers(*slot, mesh);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, source(slot, OF_GL_MESH_POSITIONS, mesh.xyz));
    if (mesh.rgba != nullptr) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, source(slot, OF_GL_MESH_COLOURS, mesh.rgba));
    }
    if (mesh.normals != nullptr) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, source(slot, OF_GL_MESH_NORMALS, mesh.normals));
    }
    if (style == OF_MESH_POINTS) {
        // Every vertex once, whatever the indices say.
        glDrawArrays(GL_POINTS, 0, mesh.vertexCount);
    } else {
        if (style == OF_MESH_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        const GLenum mode = ofGLPrimitiveMode(mesh.mode);
        if (mesh.indexCount > 0) {
            glDrawElements(mode, mesh.indexCount, GL_UNSIGNED_INT, source(slot, OF_GL_MESH_INDICES, mesh.indices));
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
