// What both GL renderers keep of a mesh on the GPU: one buffer for each of a
// slot's arrays, in the order of ofBufferSlot::ids. Declarations only.
#pragma once

#include "graphics/ofBaseRenderer.h"

enum ofGLMeshBuffer {
    OF_GL_MESH_POSITIONS = 0,
    OF_GL_MESH_COLOURS,
    OF_GL_MESH_TEXCOORDS,
    OF_GL_MESH_NORMALS,
    OF_GL_MESH_INDICES
};

// Copies the mesh's arrays into the slot's buffers (each made on first use,
// freed for an array the mesh no longer has) and marks the slot fresh.
// Binds through GL_ARRAY_BUFFER, left at 0 afterwards, so that no vertex
// array object's element binding changes.
void ofGLUploadMeshBuffers(ofBufferSlot& slot, const ofMeshArrays& mesh);
