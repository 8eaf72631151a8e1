// The GL objects of an offscreen buffer, for both GL renderers (fixed-function
// and programmable): the size check, making a buffer's colour texture,
// framebuffers and renderbuffers, deleting them, resolving a multisampled
// colour into the texture and reading the colour back. Declarations only.
#pragma once

#include "graphics/ofBaseRenderer.h"

// Whether w x h is a size a buffer can have in this context (1 to the
// largest texture, renderbuffer and viewport side); if not, one error line.
bool ofGLFramebufferFits(int w, int h);

// Makes slot's objects for settings (its size already checked), starting
// transparent black, GL's framebuffer and texture bindings left as they
// were. On failure logs one error line, deletes what it made and leaves
// slot as it was.
bool ofGLMakeFramebuffer(ofFramebufferSlot& slot, const ofFboSettings& settings);

// Deletes slot's objects and empties it.
void ofGLDeleteFramebuffer(ofFramebufferSlot& slot);

// Copies a multisampled buffer's colour into its texture (a buffer drawn
// straight into its texture has nothing to copy); leaves the slot's
// framebuffers bound for reading and drawing.
void ofGLResolveFramebuffer(const ofFramebufferSlot& slot);

// The buffer's colour into dst (width x height RGBA8, top row first), with
// what a multisampled buffer still being drawn into holds so far; GL's
// framebuffer bindings and pixel packing left as they were.
void ofGLReadFramebuffer(const ofFramebufferSlot& slot, bool beingDrawn, unsigned char* dst);
