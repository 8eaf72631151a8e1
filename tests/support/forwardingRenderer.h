// A renderer that hands the state, the matrices and read-back to another
// renderer R (one with a static instance()) in a 1024x768 frame. Tests derive
// from it to change how the draws reach R. Header only.
#pragma once

#include "graphics/ofBaseRenderer.h"

template <class R>
class ForwardingRenderer : public ofBaseRenderer {
public:
    R& r = R::instance();
    ForwardingRenderer() {
        frameWidth = 1024;  // the frame that read-back clips to
        frameHeight = 768;
    }
    void setupGraphicDefaults() override { r.setupGraphicDefaults(); }
    void viewport(int w, int h) override { r.viewport(w, h); }
    void clear(const float* rgba) override { r.clear(rgba); }
    void setupScreen(int w, int h) override { r.setupScreen(w, h); }
    void setColor(float red, float g, float b, float a) override { r.setColor(red, g, b, a); }
    void setBlending(bool on) override { r.setBlending(on); }
    void setLineWidth(float width) override { r.setLineWidth(width); }
    void releaseImage(ofTextureSlot& slot) override { r.releaseImage(slot); }
    void pushMatrix() override { r.pushMatrix(); }
    void popMatrix() override { r.popMatrix(); }
    void translate(float x, float y, float z) override { r.translate(x, y, z); }
    void rotate(float degrees, float x, float y, float z) override { r.rotate(degrees, x, y, z); }
    void scale(float x, float y, float z) override { r.scale(x, y, z); }
    void loadIdentityMatrix() override { r.loadIdentityMatrix(); }
    void loadMatrix(const float* values) override { r.loadMatrix(values); }
    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override {
        r.readPixels(x, y, w, h, frameW, frameH, dst);
    }
};
