// A textured quad into either GL renderer's batch (ofGLBatch, ofGLSLBatch:
// both take reserve(state, n) and put(p, x, y, s, t, rgba)): the fan of its
// four corners from (x0, y0), as two triangles. Touches only the batch.
#pragma once

template <class Batch, class State>
void ofGLPutTexturedQuad(Batch& batch, const State& state, float x0, float y0, float x1, float y1, float s0, float t0,
                         float s1, float t1, const float* rgba) {
    float* p = batch.reserve(state, 6);
    p = Batch::put(p, x0, y0, s0, t0, rgba);
    p = Batch::put(p, x1, y0, s1, t0, rgba);
    p = Batch::put(p, x1, y1, s1, t1, rgba);
    p = Batch::put(p, x0, y0, s0, t0, rgba);
    p = Batch::put(p, x1, y1, s1, t1, rgba);
    Batch::put(p, x0, y1, s0, t1, rgba);
}
