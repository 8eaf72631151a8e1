// ofGLRenderer, the fixed-function GL renderer, on the context that is
// current, with the matrix stack mirrored on the CPU. Consecutive triangles,
// lines, images and text are held in a batch (ofGLBatch) and drawn together,
// in their order, before any other GL call the renderer makes, at read-backs
// and at flush(); circles, colour and the rest make the GL calls the runtime
// has always made. Its parts live in ofGLRenderer.cpp, ofGLBatch.cpp,
// ofGLTessellator.cpp, ofGLBitmapFont.cpp, ofGLTrueTypeFont.cpp,
// ofGLTexture.cpp and ofGLReadPixels.cpp.
#pragma once

#include "gl/ofGLBatch.h"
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
    void drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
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

    void flush() override { batch.flush(); }

    // The colour last set (GL's current colour outside the batch) and the
    // depth of the model-view stack.
    const float* getColor() const { return color; }
    int getMatrixDepth() const { return matrices.getDepth(); }

private:
    ofGLRenderer() = default;

    float lineWidth = 1.0f;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // GL's initial current colour
    ofGLBatch batch{*this};
};

// Pushes the colour-buffer and enable attributes and turns on anti-aliased
// lines with alpha blending; the caller pops them (glPopAttrib) after drawing.
void startSmoothing();
