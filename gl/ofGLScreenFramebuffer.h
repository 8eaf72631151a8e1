// The frame's framebuffer: 0 in a window, the offscreen window's own
// framebuffer object when rendering offscreen. The runtime defines
// glBindFramebuffer itself, so that a sketch binding framebuffer 0 ("back to
// the screen") reaches the frame in both; touches GL's framebuffer binding.
#pragma once

// What binding framebuffer 0 binds from here on (0: GL's default).
void ofGLSetScreenFramebuffer(unsigned int framebuffer);
unsigned int ofGLGetScreenFramebuffer();
