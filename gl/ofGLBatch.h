// ofGLBatch, the GL renderer's held-back shapes: consecutive triangles, lines
// and textured quads that share a state (texture, smoothing, space) gathered
// in one fixed vertex array with a colour per vertex, drawn by one
// glDrawArrays when the state changes, the array fills or the renderer flushes.
// Touches the current GL context only in flush(); allocates nothing.
#pragma once

#include <GL/gl.h>

class ofGLRenderer;

// What every vertex of one draw shares.
struct ofGLBatchState {
    GLenum mode = GL_TRIANGLES;  // GL_TRIANGLES or GL_LINES
    GLuint texture = 0;          // 0: untextured
    bool smooth = false;         // anti-aliased, as startSmoothing sets it up
    bool windowSpace = false;    // vertices in window pixels (x right, y up), texels with alpha 0 discarded
    // Vertices taken through the CPU's projection times model-view as they
    // were given (see setClipMatrix) and drawn with GL's matrices set to the
    // identity, so that a matrix change need not draw what is held.
    bool clip = false;

    bool operator==(const ofGLBatchState& o) const {
        return mode == o.mode && texture == o.texture && smooth == o.smooth && windowSpace == o.windowSpace &&
               clip == o.clip;
    }
    bool operator!=(const ofGLBatchState& o) const { return !(*this == o); }
};

class ofGLBatch {
public:
    // Draws with the owner's frame size, matrices and current colour.
    explicit ofGLBatch(ofGLRenderer& owner) : renderer(owner) {}

    // Vertices held at most: a multiple of 2, 3 and 6, so whole lines,
    // triangles and quads always fit.
    static constexpr int kCapacity = 6 * 16384;

    // Room for n vertices drawn in state s, n at most kCapacity: draws what
    // is held first when the state differs or the room is not there.
    // Returns where to write them (x, y[, s, t], r, g, b, a each; see put).
    // Untextured states only may be clip states.
    float* reserve(const ofGLBatchState& s, int n);
    // The matrix that clip states' vertices are taken through as they are
    // added (column-major, projection times model-view); the caller keeps
    // it alive and unchanged while it adds them.
    void setClipMatrix(const float* m) { clipMatrix = m; }
    // Writes one vertex at p, returns the place of the next.
    static float* put(float* p, float x, float y, const float* rgba) {
        p[0] = x;
        p[1] = y;
        p[2] = rgba[0];
        p[3] = rgba[1];
        p[4] = rgba[2];
        p[5] = rgba[3];
        return p + 6;
    }
    static float* put(float* p, float x, float y, float s, float t, const float* rgba) {
        p[0] = x;
        p[1] = y;
        p[2] = s;
        p[3] = t;
        p[4] = rgba[0];
        p[5] = rgba[1];
        p[6] = rgba[2];
        p[7] = rgba[3];
        return p + 8;
    }

    // count vertices from xy as separate triangles (count a multiple of 3)
    // or separate lines (a multiple of 2), in state s, any number.
    void addSeparate(const ofGLBatchState& s, const float* xy, int count, const float* rgba);
    // A triangle fan as the triangles GL splits it into, in GL's order:
    // (0, k, k + 1) for each k.
    void addFan(const ofGLBatchState& s, const float* xy, int count, const float* rgba);
    // A line strip, or a loop when closed, as its separate segments in order
    // (s.mode is GL_LINES).
    void addConnected(const ofGLBatchState& s, const float* xy, int count, bool closed, const float* rgba);

    // Draws what is held and leaves GL's current colour at the renderer's,
    // which drawing from a colour array leaves undefined. Does nothing when
    // nothing is held.
    void flush();
    bool empty() const { return count == 0; }
    // Whether what is held is drawn the same whatever GL's matrices are
    // when it is drawn: nothing held, or clip coordinates.
    bool independentOfMatrices() const { return count == 0 || state.clip; }
    // Whether clip coordinates are held (so more may join them).
    bool holdsClip() const { return count > 0 && state.clip; }
    // Whether what is held is untextured drawing units that toClip can take.
    bool canTakeToClip() const { return count > 0 && !state.clip && state.texture == 0 && !state.windowSpace; }
    // What is held taken through m (as setClipMatrix) into a clip state,
    // in place: the matrix they were given under, before it changes.
    void toClip(const float* m);

private:
    void drawHeld();
    // One untextured vertex of the current state at p, the next one's place
    // returned: through the clip matrix in a clip state.
    float* putVertex(float* p, float x, float y, const float* rgba) const;

    ofGLRenderer& renderer;
    ofGLBatchState state;
    int count = 0;   // vertices held
    int stride = 6;  // floats per vertex: 8 with texture coordinates or clip coordinates
    const float* clipMatrix = nullptr;
    float vertices[kCapacity * 8];  // written before it is read: left untouched until used
};
