// The GPU copy of a mesh, shared by the fixed-function and GLSL renderers.
// Touches the current GL context's buffer objects.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/ofGLMeshBuffers.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace {

void upload(ofBufferSlot& slot, ofGLMeshBuffer kind, const void* data, std::size_t bytes) {
    GLuint& id = slot.ids[kind];
    if (data == nullptr || bytes == 0) {
        if (id != 0) glDeleteBuffers(1, &id);
        id = 0;
        return;
    }
    if (id == 0) glGenBuffers(1, &id);
#ifdef __EMSCRIPTEN__
    // WebGL keeps a buffer to the kind of target it was first bound to.
    const GLenum target = kind == OF_GL_MESH_INDICES ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
#else
    const GLenum target = GL_ARRAY_BUFFER;
#endif
    glBindBuffer(target, id);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

}  // namespace

void ofGLUploadMeshBuffers(ofBufferSlot& slot, const ofMeshArrays& mesh) {
    const std::size_t n = static_cast<std::size_t>(mesh.vertexCount);
    const std::size_t f = sizeof(float);
    upload(slot, OF_GL_MESH_POSITIONS, mesh.xyz, n * 3 * f);
    upload(slot, OF_GL_MESH_COLOURS, mesh.rgba, mesh.rgba != nullptr ? n * 4 * f : 0);
    upload(slot, OF_GL_MESH_TEXCOORDS, mesh.uv, mesh.uv != nullptr ? n * 2 * f : 0);
    upload(slot, OF_GL_MESH_NORMALS, mesh.normals, mesh.normals != nullptr ? n * 3 * f : 0);
    upload(slot, OF_GL_MESH_INDICES, mesh.indices,
           mesh.indexCount > 0 ? static_cast<std::size_t>(mesh.indexCount) * sizeof(unsigned int) : 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    slot.stale = false;
}
