// ofGLRenderer, the fixed-function GL renderer: every drawing call becomes the
// GL calls the runtime has always made, in the same order, on the context
// that is current, while the matrix stack is mirrored on the CPU. Its parts
// live in ofGLRenderer.cpp, ofGLTessellator.cpp, ofGLBitmapFont.cpp,
// ofGLTrueTypeFont.cpp, ofGLTexture.cpp and ofGLReadPixels.cpp.
#pragma once

#include "graphics/ofBaseRenderer.h"

class ofGLRenderer : public ofBaseRenderer {
public:
    // The one GL renderer, the default current renderer.
    static ofGLRenderer& instance();

    void setupGraphicDefaults() override;
    void viewport(int w, int h) override;
    void clear(const float* rgba) override;
    void setupScreen(int w, int h) override;

    void setColor(float r, float g, float b, float a) override;
    void setBlending(bool on) override;
    void setLineWidth(float width) override;

    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void fillPolygon(const double* xyz, int count, int windingMode) override;
    void drawBitmapString(const char* text, float x, float y) override;
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override;
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override;
    void releaseImage(ofTextureSlot& slot) override;

    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(float x, float y, float z) override;
    void loadIdentityMatrix() override;
    void loadMatrix(const float* values) override;

    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override;

private:
    float lineWidth = 1.0f;
};

// Pushes the colour-buffer and enable attributes and turns on anti-aliased
// lines with alpha blending; the caller pops them (glPopAttrib) after drawing.
void startSmoothing();
