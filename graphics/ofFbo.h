// ofFbo, an offscreen buffer drawn into like the window and then drawn,
// read back or handed to a shader as a texture. Made and drawn by the
// current renderer.
#pragma once

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofFboSettings.h"

class ofImage;

class ofFbo {
public:
    ofFbo() = default;
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;  // the renderer's buffer has one owner
    ofFbo& operator=(const ofFbo&) = delete;

    // An 8-bit RGBA buffer of w x h pixels, or one as settings say. It starts
    // transparent black. A size of 0 or less, or larger than the renderer can
    // make: one error line, false, and the buffer is left unallocated (its
    // begin, end and draw then do nothing).
    bool allocate(int w, int h);
    bool allocate(const ofFboSettings& settings);
    bool isAllocated() const { return slot.framebuffer != 0; }

    // Between begin and end, drawing goes into the buffer with its own pixel
    // projection (origin top-left, y downward, as in the window); end brings
    // back the frame (or the buffer begun outside this one) as it was.
    void begin();
    void end();

    // The buffer at (x, y), at its own size or w x h, the right way up,
    // tinted by the current colour as images are.
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);

    int getWidth() const { return slot.width; }
    int getHeight() const { return slot.height; }

    // The buffer's pixels into image (RGBA8, top row first); an unallocated
    // buffer leaves it empty.
    void readToPixels(ofImage& image);

    const ofFramebufferSlot& getSlot() const { return slot; }

private:
    ofFramebufferSlot slot;
    ofBaseRenderer* madeBy = nullptr;
};
