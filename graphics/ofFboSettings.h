// ofFboSettings, what an offscreen buffer (ofFbo) is made of, and what a
// renderer keeps for one. Header only.
#pragma once

struct ofFboSettings {
    int width = 0;
    int height = 0;
    int numSamples = 0;       // multisampling: 0 for none, else samples per pixel
    bool useDepth = false;    // a depth buffer beside the colour
    bool floatColor = false;  // 32-bit float colour channels instead of 8-bit
};

// What the renderer keeps for one buffer; the ofFbo owns it and hands it back
// to the renderer when it goes.
struct ofFramebufferSlot {
    unsigned int framebuffer = 0;  // drawn into (the multisampled one when there is one)
    unsigned int texture = 0;      // the colour, as a texture, the right way up
    unsigned int resolve = 0;      // the framebuffer of the texture when multisampled
    unsigned int colorBuffer = 0;  // the multisampled colour
    unsigned int depthBuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
    bool nearest = false;  // the texture samples the nearest texel
};
