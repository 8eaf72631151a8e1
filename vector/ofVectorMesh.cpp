// The vector renderer's meshes: every vertex through the projection and the
// model-view to window pixels, with its depth; faces (or their edges, or the
// vertices as points) recorded as paths, farthest first, so that a plotter
// or a viewer paints the near ones over the far. A face with a vertex behind
// the eye or not finite is left out, as the screen clips it. A lit mesh
// makes the frame an image of its pixels, said once a frame on stderr.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "vector/ofVectorRenderer.h"

namespace {

struct Projected {
    float x, y, depth;
    bool ok;
};

// The vertex order of a mesh's primitives: the indices, or 0..n-1.
std::vector<unsigned int> order(const ofMeshArrays& m) {
    std::vector<unsigned int> o;
    if (m.indexCount > 0) {
        o.assign(m.indices, m.indices + m.indexCount);
    } else {
        o.resize(static_cast<std::size_t>(m.vertexCount));
        for (std::size_t i = 0; i < o.size(); i++) o[i] = static_cast<unsigned int>(i);
    }
    return o;
}

// Faces as vertex triples, edges as pairs, from the mode's joining rule.
void faces(ofPrimitiveMode mode, const std::vector<unsigned int>& o, std::vector<unsigned int>& tri,
           std::vector<unsigned int>& seg) {
    const std::size_t n = o.size();
    switch (mode) {
        case OF_PRIMITIVE_TRIANGLES:
            for (std::size_t i = 0; i + 3 <= n; i += 3) tri.insert(tri.end(), {o[i], o[i + 1], o[i + 2]});
            break;
        case OF_PRIMITIVE_TRIANGLE_STRIP:
            for (std::size_t i = 0; i + 3 <= n; i++) {
                if (i % 2 == 0) {
                    tri.insert(tri.end(), {o[i], o[i + 1], o[i + 2]});
                } else {
                    tri.insert(tri.end(), {o[i + 1], o[i], o[i + 2]});
                }
            }
            break;
        case OF_PRIMITIVE_TRIANGLE_FAN:
            for (std::size_t i = 1; i + 2 <= n; i++) tri.insert(tri.end(), {o[0], o[i], o[i + 1]});
            break;
        case OF_PRIMITIVE_LINES:
            for (std::size_t i = 0; i + 2 <= n; i += 2) seg.insert(seg.end(), {o[i], o[i + 1]});
            break;
        case OF_PRIMITIVE_LINE_STRIP:
        case OF_PRIMITIVE_LINE_LOOP:
            for (std::size_t i = 0; i + 1 < n; i++) seg.insert(seg.end(), {o[i], o[i + 1]});
            if (mode == OF_PRIMITIVE_LINE_LOOP && n > 2) seg.insert(seg.end(), {o[n - 1], o[0]});
            break;
        case OF_PRIMITIVE_POINTS: break;
    }
}

}  // namespace

void ofVectorRenderer::drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) {
    if (drawsThrough()) through->drawMesh(mesh, style, slot);
    if (mesh.vertexCount <= 0 || mesh.xyz == nullptr) return;
    if (lighting && through != nullptr) {
        // Light has no vector form: the frame as GL drew it goes in as an
        // image, and every face held so far is in its pixels.
        heldFaces.clear();
        recordFrameImage(saidLit, "vector file: lit meshes go in as an image of the %dx%d frame\n");
        return;
    }
    const ofMatrix4x4& mv = getCurrentMatrix(OF_MATRIX_MODELVIEW);
    const ofMatrix4x4& p = getCurrentMatrix(OF_MATRIX_PROJECTION);
    std::vector<Projected> at(static_cast<std::size_t>(mesh.vertexCount));
    for (std::size_t i = 0; i < at.size(); i++) {
        float eye[4];
        float clip[4];
        mv.transform(mesh.xyz[3 * i], mesh.xyz[3 * i + 1], mesh.xyz[3 * i + 2], eye);
        // The eye point is (x, y, z, 1) only for affine model-views; divide by w first.
        const float w = eye[3];
        p.transform(eye[0] / w, eye[1] / w, eye[2] / w, clip);
        Projected& q = at[i];
        q.ok = clip[3] > 0.0f && std::isfinite(clip[0]) && std::isfinite(clip[1]) && std::isfinite(clip[2]);
        q.x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(frameWidth);
        q.y = (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(frameHeight);
        q.depth = clip[2] / clip[3];
    }
    const std::vector<unsigned int> o = order(mesh);
    std::vector<unsigned int> tri;
    std::vector<unsigned int> seg;
    if (style == OF_MESH_POINTS) {
        for (std::size_t i = 0; i < at.size(); i++) seg.push_back(static_cast<unsigned int>(i));
    } else {
        faces(mesh.mode, o, tri, seg);
        if (mesh.mode == OF_PRIMITIVE_POINTS) seg = o;
    }
    // One item per face, edge or point, sorted far to near.
    const std::size_t per = style == OF_MESH_POINTS || mesh.mode == OF_PRIMITIVE_POINTS ? 1 : (tri.empty() ? 2 : 3);
    const std::vector<unsigned int>& items = per == 3 ? tri : seg;
    std::vector<std::size_t> sorted;
    std::vector<float> depth;
    for (std::size_t k = 0; k + per <= items.size(); k += per) {
        bool ok = true;
        float d = 0.0f;
        for (std::size_t j = 0; j < per; j++) {
            const Projected& q = at[items[k + j]];
            ok = ok && q.ok;
            d += q.depth;
        }
        if (!ok) continue;
        sorted.push_back(k);
        depth.push_back(d / static_cast<float>(per));
    }
    // The surface's colour as the file shows it: a material's diffuse
    // colour under lighting, else the current colour or the vertices'.
    const bool ownColours = mesh.rgba != nullptr && !(lighting && !material.colorAsMaterial);
    float base[4] = {color[0], color[1], color[2], blending ? color[3] : 1.0f};
    if (lighting && !material.colorAsMaterial) {
        for (int c = 0; c < 4; c++) base[c] = material.diffuse[c];
    }
    std::vector<HeldFace> made;
    made.reserve(sorted.size());
    for (std::size_t r = 0; r < sorted.size(); r++) {
        const std::size_t k = sorted[r];
        made.emplace_back();
        HeldFace& face = made.back();
        face.depth = depth[r];
        ofVectorShape& shape = face.shape;
        shape.kind = OF_VECTOR_PATH;
        shape.filled = per != 2 && (per == 1 || style == OF_MESH_FILL);
        shape.lineWidth = lineWidth;
        for (int c = 0; c < 4; c++) shape.color[c] = base[c];
        if (ownColours) {
            // The face's colour: the mean of its vertices'.
            for (int c = 0; c < 4; c++) {
                float sum = 0.0f;
                for (std::size_t j = 0; j < per; j++) sum += mesh.rgba[4 * items[k + j] + static_cast<unsigned>(c)];
                shape.color[c] = sum / static_cast<float>(per);
            }
            if (!blending) shape.color[3] = 1.0f;
        }
        shape.starts.push_back(0);
        if (per == 1) {
            const Projected& q = at[items[k]];
            const float h = 0.5f * lineWidth;
            shape.xy = {q.x - h, q.y - h, q.x + h, q.y - h, q.x + h, q.y + h, q.x - h, q.y + h};
        } else {
            for (std::size_t j = 0; j < per; j++) {
                shape.xy.push_back(at[items[k + j]].x);
                shape.xy.push_back(at[items[k + j]].y);
            }
            shape.closed = per == 3;
        }
    }
    // Without the depth test the screen paints in drawing order, and so does
    // the file: this mesh's faces sorted among themselves only.
    heldFaces.insert(heldFaces.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    if (!depthTest) placeHeldFaces();
}

void ofVectorRenderer::placeHeldFaces() {
    if (heldFaces.empty()) return;
    std::stable_sort(heldFaces.begin(), heldFaces.end(),
                     [](const HeldFace& a, const HeldFace& b) { return a.depth > b.depth; });
    for (HeldFace& face : heldFaces) record.shapes.push_back(std::move(face.shape));
    heldFaces.clear();
}

void ofVectorRenderer::releaseBuffers(ofBufferSlot& slot) {
    if (through != nullptr) through->releaseBuffers(slot);
}

void ofVectorRenderer::setDepthTest(bool on) {
    depthTest = on;
    if (!on) placeHeldFaces();
    if (through != nullptr) through->setDepthTest(on);
}

void ofVectorRenderer::setLighting(bool on) {
    lighting = on;
    if (through != nullptr) through->setLighting(on);
}

void ofVectorRenderer::setLight(int index, const ofLightParams* light) {
    if (through != nullptr) through->setLight(index, light);
}

void ofVectorRenderer::setMaterial(const ofMaterialParams& m) {
    material = m;
    if (through != nullptr) through->setMaterial(m);
}

void ofVectorRenderer::loadProjectionMatrix(const float* values) {
    matrices.loadProjection(values);
    if (through != nullptr) through->loadProjectionMatrix(values);
}
