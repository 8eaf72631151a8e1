// ofGLFramebufferStack, the offscreen buffers begun inside each other in a
// GL renderer (fixed-function or programmable): what each begin put aside
// (the frame's matrices and size, GL's viewport and framebuffer bindings),
// brought back by its end. Touches GL's framebuffer bindings and viewport,
// and the log; allocates nothing.
#pragma once

#include "graphics/ofBaseRenderer.h"

class ofGLFramebufferStack {
public:
    static constexpr int kDepth = 8;  // buffers inside buffers, at most

    // What a begun buffer put aside: the frame (or outer buffer) it drew on.
    struct Frame {
        ofMatrixStack matrices;
        int frameWidth = 0;
        int frameHeight = 0;
        int viewport[4] = {0, 0, 0, 0};
        unsigned int drawFramebuffer = 0;
        unsigned int readFramebuffer = 0;
    };

    // Saves the matrices, the frame size, the viewport and the bindings, and
    // binds slot's framebuffer; the renderer then sets the buffer's viewport
    // and projection. Null, with nothing changed, for a slot with no buffer
    // or past kDepth begins (said once for a run of them; their ends do
    // nothing).
    Frame* begin(const ofFramebufferSlot& slot, const ofMatrixStack& matrices, int frameWidth, int frameHeight);
    // Resolves the innermost buffer's colour and binds back what its begin
    // found, with the viewport; returns what the renderer brings back of the
    // rest, valid until the next begin. Null when there is nothing to end.
    const Frame* end(const ofFramebufferSlot& slot);

    // Buffers begun and not ended (the refused ones not counted).
    int depth() const { return count; }

private:
    Frame frames[kDepth];
    int count = 0;
    int refused = 0;  // begins past kDepth, each ended without effect
};
