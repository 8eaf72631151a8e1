// The programmable renderer's batch: the same gathering as the GL renderer's
// (gl/ofGLBatch.cpp), each vertex with its matrices' place in a palette,
// drawn through the renderer's streamed buffer.
#include "glsl/ofGLSLBatch.h"

#include <cstddef>
#include <cstring>

#include "glsl/ofGLSLRenderer.h"

namespace {

const float* vertexAt(const float* xy, int i) {
    return xy + 2 * static_cast<std::ptrdiff_t>(i);
}

}  // namespace

// Only the newest entry is compared, by serial, so going back to an earlier matrix under a new
// serial takes another place. When the palette is full, flush empties it and the copy lands at 0.
float ofGLSLBatch::matrixIndex() {
    const long long serial = renderer.getMatrixSerial();
    if (paletteCount > 0 && serial == paletteSerial) return static_cast<float>(paletteCount - 1);
    if (paletteCount == paletteSize) flush();
    std::memcpy(palette + 16 * static_cast<std::ptrdiff_t>(paletteCount), renderer.getModelViewProjection(),
                16 * sizeof(float));
    paletteSerial = serial;
    return static_cast<float>(paletteCount++);
}

float* ofGLSLBatch::reserve(const ofGLSLBatchState& s, int n) {
    // Must come before matrixIndex: flush empties the palette, and an index taken earlier would
    // name a matrix no longer there.
    if (count > 0 && (s != state || count + n > kCapacity)) flush();
    // Window pixels take the frame's own projection, not the palette's.
    const float index = s.windowSpace ? 0.0f : matrixIndex();
    // Tested after matrixIndex, which may itself have flushed; if vertices are still held, s
    // already equals state.
    if (count == 0) state = s;
    float* p = vertices + static_cast<std::ptrdiff_t>(count) * kStride;
    for (int i = 0; i < n; i++) p[static_cast<std::ptrdiff_t>(i) * kStride + kStride - 1] = index;
    count += n;
    return p;
}

void ofGLSLBatch::addSeparate(const ofGLSLBatchState& s, const float* xy, int n, const float* rgba) {
    const int unit = s.mode == kLines ? 2 : 3;
    n -= n % unit;
    while (n > 0) {
        // Tops up the array before a flush: with 98300 line vertices held, room is 4. With another
        // state, or no room for one whole shape, the full capacity counts, because reserve then
        // draws what is held.
        int room = count > 0 && s == state ? kCapacity - count : kCapacity;
        if (room < unit) room = kCapacity;
        int part = n < room ? n : room;
        part -= part % unit;
        float* p = reserve(s, part);
        for (int i = 0; i < part; i++) p = put(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
        xy += 2 * static_cast<std::ptrdiff_t>(part);
        n -= part;
    }
}

void ofGLSLBatch::addFan(const ofGLSLBatchState& s, const float* xy, int n, const float* rgba) {
    if (n < 3) return;
    const int triangles = n - 2;
    // Up to 32770 points fit one reservation; a longer fan reserves each triangle, so a flush
    // falls only between whole ones.
    if (3 * triangles <= kCapacity) {
        float* p = reserve(s, 3 * triangles);
        // Five points give triangles 0 1 2, 0 2 3 and 0 3 4.
        for (int k = 1; k + 1 < n; k++) {
            p = put(p, xy[0], xy[1], rgba);
            p = put(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
            p = put(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
        }
        return;
    }
    for (int k = 1; k + 1 < n; k++) {
        float* p = reserve(s, 3);
        p = put(p, xy[0], xy[1], rgba);
        p = put(p, vertexAt(xy, k)[0], vertexAt(xy, k)[1], rgba);
        put(p, vertexAt(xy, k + 1)[0], vertexAt(xy, k + 1)[1], rgba);
    }
}

void ofGLSLBatch::addConnected(const ofGLSLBatchState& s, const float* xy, int n, bool closed, const float* rgba) {
    if (n < 2) return;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; i++) {
        // Only a closed loop reaches the wrap: four points give 0-1, 1-2, 2-3, 3-0.
        const int j = i + 1 < n ? i + 1 : 0;
        float* p = reserve(s, 2);
        p = put(p, vertexAt(xy, i)[0], vertexAt(xy, i)[1], rgba);
        put(p, vertexAt(xy, j)[0], vertexAt(xy, j)[1], rgba);
    }
}

void ofGLSLBatch::flush() {
    const int n = count;
    // The count goes before the draw, the palette after it, since the held vertices still name its
    // matrices.
    count = 0;
    if (n > 0) renderer.drawBatch(state, vertices, n);
    // Nothing held names a matrix any more.
    paletteCount = 0;
    paletteSerial = -1;
}
