// ofGLSLBatch, the programmable renderer's held-back shapes: consecutive
// triangles, lines and textured quads that share a state (program, texture,
// smoothing, space) gathered in one fixed array of vertices (x, y, s, t,
// r, g, b, a, matrix), drawn by one glDrawArrays from a streamed vertex
// buffer when the state changes, the array or the matrix palette fills, or
// the renderer flushes. Each vertex names its projection times model-view
// in the batch's palette, so matrix changes need not draw what is held.
// Touches the current GL context only in flush(); allocates nothing.
#pragma once

#include "glsl/ofGLSLPrograms.h"

class ofGLSLRenderer;

// What every vertex of one draw shares.
struct ofGLSLBatchState {
    unsigned int mode = 0x0004;  // GL_TRIANGLES or GL_LINES (0x0001)
    ofGLSLBuiltin program = OF_GLSL_FLAT;
    unsigned int texture = 0;  // 0: untextured
    bool smooth = false;       // anti-aliased lines, blended
    bool windowSpace = false;  // vertices in window pixels (x right, y up)

    bool operator==(const ofGLSLBatchState& o) const {
        return mode == o.mode && program == o.program && texture == o.texture && smooth == o.smooth &&
               windowSpace == o.windowSpace;
    }
    bool operator!=(const ofGLSLBatchState& o) const { return !(*this == o); }
};

class ofGLSLBatch {
public:
    static constexpr unsigned int kTriangles = 0x0004;
    static constexpr unsigned int kLines = 0x0001;
    // Vertices held at most: a multiple of 2, 3 and 6.
    static constexpr int kCapacity = 6 * 16384;
    // Floats per vertex: the last is the vertex's place in the palette,
    // written by reserve (put leaves it alone).
    static constexpr int kStride = 9;
    // Matrices held at most; the renderer may allow fewer (setPaletteSize).
    static constexpr int kPaletteCapacity = 1024;

    explicit ofGLSLBatch(ofGLSLRenderer& owner) : renderer(owner) {}

    // Room for n vertices (n at most kCapacity) drawn in state s under the
    // renderer's current matrices: draws what is held first when the state
    // differs or the room (in the array or the palette) is not there.
    float* reserve(const ofGLSLBatchState& s, int n);
    static float* put(float* p, float x, float y, float s, float t, const float* rgba) {
        p[0] = x;
        p[1] = y;
        p[2] = s;
        p[3] = t;
        p[4] = rgba[0];
        p[5] = rgba[1];
        p[6] = rgba[2];
        p[7] = rgba[3];
        return p + kStride;
    }
    static float* put(float* p, float x, float y, const float* rgba) { return put(p, x, y, 0.0f, 0.0f, rgba); }

    // As ofGLBatch's: separate triangles or lines, a fan as GL splits it,
    // a strip or loop as its segments.
    void addSeparate(const ofGLSLBatchState& s, const float* xy, int count, const float* rgba);
    void addFan(const ofGLSLBatchState& s, const float* xy, int count, const float* rgba);
    void addConnected(const ofGLSLBatchState& s, const float* xy, int count, bool closed, const float* rgba);

    void flush();
    bool empty() const { return count == 0; }

    // The most matrices one draw's program takes, 1 to kPaletteCapacity.
    void setPaletteSize(int n) { paletteSize = n < 1 ? 1 : (n > kPaletteCapacity ? kPaletteCapacity : n); }
    int getPaletteSize() const { return paletteSize; }
    // The matrices (column-major projection times model-view) the held
    // vertices name, and the renderer's matrix serial of the last of them.
    const float* getPalette() const { return palette; }
    int getPaletteCount() const { return paletteCount; }
    long long getLastMatrixSerial() const { return paletteSerial; }

private:
    // The current matrices' place in the palette, added when they are new
    // (what is held drawn first when the palette is full).
    float matrixIndex();

    ofGLSLRenderer& renderer;
    ofGLSLBatchState state;
    int count = 0;
    int paletteCount = 0;
    int paletteSize = 1;
    long long paletteSerial = -1;
    float vertices[kCapacity * kStride];        // written before it is read
    float palette[kPaletteCapacity * 16] = {};  // likewise
};
