// The GLSL renderer's meshes: vertex data streamed with the frame's other
// vertices, or kept in the mesh's own buffers while its slot is fresh, drawn
// through a vertex array object of their own; wireframes by the polygon
// mode; the depth test and a camera's projection. Positions go in as three
// floats of a vec4 attribute and through the CPU's projection times
// model-view product, as the fixed-function pipeline takes them, so unlit
// meshes draw its pixels exactly. Touches the current GL context's buffers,
// vertex arrays, polygon mode and depth state.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include <cstddef>
#include <cstdint>

#include "gl/ofGLMeshBuffers.h"
#include "gl/ofGLPrimitiveMode.h"
#include "gl/ofGLRenderer.h"
#include "glsl/ofGLSLRenderer.h"

namespace {

#ifdef __EMSCRIPTEN__
void sayNoWireframe() {
    static bool said = false;
    if (said) return;
    said = true;
    std::printf("OF_MESH_WIREFRAME is not in the browser build (WebGL has no polygon mode): drawn filled\n");
}
#endif

constexpr long kPartAlign = 32;

const void* at(long offset) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes buffer offsets as pointers
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset));
}

long aligned(long bytes) {
    return (bytes + kPartAlign - 1) / kPartAlign * kPartAlign;
}

// One attribute from a buffer, or, without data, GL's current value for it.
void feed(int location, GLuint buffer, long offset, int size, bool present, const float* constant) {
    if (location < 0) return;
    const GLuint loc = static_cast<GLuint>(location);
    if (present) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, 0, at(offset));
        glEnableVertexAttribArray(loc);
    } else {
        glDisableVertexAttribArray(loc);
        if (constant != nullptr) glVertexAttrib4fv(loc, constant);
    }
}

}  // namespace

void ofGLSLRenderer::drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) {
    if (mesh.vertexCount <= 0 || mesh.xyz == nullptr) return;
    batch.flush();
    const bool points = style == OF_MESH_POINTS || mesh.mode == OF_PRIMITIVE_POINTS;
    const ofGLSLBuiltin builtin = lighting ? OF_GLSL_LIT : points ? OF_GLSL_POINTS : OF_GLSL_FLAT;
    const Program& p = prepare(builtin, false);
    // Points are nudged one subpixel as the 2D ones are (ofGLSLPrograms.cpp); nothing else is.
    setPointNudge(p.in.pointNudge, points);
#ifdef __EMSCRIPTEN__
    if (p.in.pointSize >= 0) glUniform1f(p.in.pointSize, pointPixels());
#endif
    if (lighting && p.in.program == builtins[OF_GLSL_LIT].in.program) feedLighting(p);

    const long n = mesh.vertexCount;
    const long f = static_cast<long>(sizeof(float));
    const long xyzBytes = n * 3 * f;
    const long rgbaBytes = mesh.rgba != nullptr ? n * 4 * f : 0;
    const long uvBytes = mesh.uv != nullptr ? n * 2 * f : 0;
    const long normalBytes = mesh.normals != nullptr ? n * 3 * f : 0;
    const long indexBytes =
        mesh.indexCount > 0 ? static_cast<long>(mesh.indexCount) * static_cast<long>(sizeof(unsigned int)) : 0;

    if (meshVao == 0) glGenVertexArrays(1, &meshVao);
    glBindVertexArray(meshVao);

    GLuint buffers[5] = {vbo, vbo, vbo, vbo, vbo};
    long offsets[5] = {0, 0, 0, 0, 0};
    if (slot != nullptr) {
        if (slot->stale) ofGLUploadMeshBuffers(*slot, mesh);
        for (int k = 0; k < 5; k++) buffers[k] = slot->ids[k];
    } else {
        // All parts in one store: a renewal between two would leave the
        // first in the store given up.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const long total = aligned(xyzBytes) + aligned(rgbaBytes) + aligned(uvBytes) + aligned(normalBytes) +
                           aligned(indexBytes) + kPartAlign;
        if (aligned(streamOffset) + total > streamSize) {
            if (total > streamSize) streamSize = total;
            glBufferData(GL_ARRAY_BUFFER, streamSize, nullptr, GL_STREAM_DRAW);
            storeSerial++;
            streamOffset = 0;
        }
        offsets[OF_GL_MESH_POSITIONS] = stream(mesh.xyz, xyzBytes);
        if (rgbaBytes > 0) offsets[OF_GL_MESH_COLOURS] = stream(mesh.rgba, rgbaBytes);
        if (uvBytes > 0) offsets[OF_GL_MESH_TEXCOORDS] = stream(mesh.uv, uvBytes);
        if (normalBytes > 0) offsets[OF_GL_MESH_NORMALS] = stream(mesh.normals, normalBytes);
#ifdef __EMSCRIPTEN__
        // WebGL keeps indices out of a vertex store: a store of their own.
        if (indexBytes > 0) {
            static GLuint indexStore = 0;
            if (indexStore == 0) glGenBuffers(1, &indexStore);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexStore);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices, GL_STREAM_DRAW);
            buffers[OF_GL_MESH_INDICES] = indexStore;
            offsets[OF_GL_MESH_INDICES] = 0;
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
        }
#else
        if (indexBytes > 0) offsets[OF_GL_MESH_INDICES] = stream(mesh.indices, indexBytes);
#endif
    }

    static const float kFacing[4] = {0.0f, 0.0f, 1.0f, 0.0f};  // GL's current normal
    feed(p.in.position, buffers[OF_GL_MESH_POSITIONS], offsets[OF_GL_MESH_POSITIONS], 3, true, nullptr);
    feed(p.in.color, buffers[OF_GL_MESH_COLOURS], offsets[OF_GL_MESH_COLOURS], 4, rgbaBytes > 0, color);
    feed(p.in.texcoord, buffers[OF_GL_MESH_TEXCOORDS], offsets[OF_GL_MESH_TEXCOORDS], 2, uvBytes > 0, nullptr);
    feed(p.in.normal, buffers[OF_GL_MESH_NORMALS], offsets[OF_GL_MESH_NORMALS], 3, normalBytes > 0, kFacing);

    if (style == OF_MESH_POINTS) {
        // Every vertex once, whatever the indices say.
        glDrawArrays(GL_POINTS, 0, mesh.vertexCount);
    } else {
#ifdef __EMSCRIPTEN__
        // WebGL has no polygon mode: a wireframe mesh is drawn filled there.
        if (style == OF_MESH_WIREFRAME) sayNoWireframe();
#else
        if (style == OF_MESH_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
#endif
        const GLenum mode = ofGLPrimitiveMode(mesh.mode);
        if (indexBytes > 0) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[OF_GL_MESH_INDICES]);
            glDrawElements(mode, mesh.indexCount, GL_UNSIGNED_INT, at(offsets[OF_GL_MESH_INDICES]));
        } else {
            glDrawArrays(mode, 0, mesh.vertexCount);
        }
#ifndef __EMSCRIPTEN__
        if (style == OF_MESH_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
#endif
    }
    // The 2D draws find their own arrays and the stream bound again.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

void ofGLSLRenderer::releaseBuffers(ofBufferSlot& slot) {
    for (GLuint& id : slot.ids) {
        if (id != 0) glDeleteBuffers(1, &id);
        id = 0;
    }
    slot.stale = true;
}

void ofGLSLRenderer::setDepthTest(bool on) {
    batch.flush();
    if (on) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void ofGLSLRenderer::loadProjectionMatrix(const float* values) {
    flushForMatrixChange();
    matrices.loadProjection(values);
    matricesChanged();
}
