// ofGLRenderer, the fixed-function GL renderer, on the context that is
// current, with the matrix stack mirrored on the CPU. Consecutive triangles,
// lines, images and text are held in a batch (ofGLBatch) and drawn together,
// in their order, before any other GL call the renderer makes, at read-backs
// and at flush(); circles, colour and the rest make the GL calls the runtime
// has always made; filled polygons come from graphics/ofTessellator. Its parts
// live in ofGLRenderer.cpp, ofGLBatch.cpp, ofGLBitmapFont.cpp, ofGLTrueTypeFont.cpp,
// ofGLTexture.cpp, ofGLReadPixels.cpp, ofGLMesh.cpp and ofGLLighting.cpp;
// shaders in ofGLShader.cpp, offscreen buffers in ofGLFramebuffer.cpp, its
// side of tiles in ofGLTiles.cpp.
#pragma once

#include "gl/ofGLBatch.h"
#include "gl/ofGLFramebufferStack.h"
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

    void drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) override;
    void releaseBuffers(ofBufferSlot& slot) override;
    void setDepthTest(bool on) override;
    void setLighting(bool on) override;
    void setLight(int index, const ofLightParams* light) override;
    void setMaterial(const ofMaterialParams& material) override;

    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(float x, float y, float z) override;
    void loadIdentityMatrix() override;
    void loadMatrix(const float* values) override;
    void loadProjectionMatrix(const float* values) override;

    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override;

    void flush() override;
    // After it, the next line or triangle held looks at GL's matrices (and
    // lighting and program): when the sketch's GL changed them behind the
    // CPU copy's back, shapes are held in drawing units for GL's own
    // transform until the next frame's setupScreen.
    void flushForOwnGL() override;

    // Anti-aliased drawing's GL state (see startSmoothing) on or off. It is
    // set when it changes, not around every draw: consecutive smoothed draws
    // share one push, and anything that touches the pushed state, or any GL
    // of the sketch's own after a flush, finds it popped.
    void holdSmoothing(bool on);

    void setBlendMode(ofBlendMode mode) override;

    // Tiles (ofGLTiles.cpp): GL's own viewport and matrices, read back and
    // put back by glGet; the CPU copy is left as the sketch's.
    void setViewportRect(int x, int y, int w, int h) override;
    void narrowProjection(double sx, double sy, double tx, double ty) override;
    void beginWindowPixels(int x, int y, int w, int h, const float* projection) override;
    void endWindowPixels() override;
    ofRasterLimits getRasterLimits() override;

    bool buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                     const char* fragOrigin, std::string* error) override;
    void releaseShader(ofShaderSlot& slot) override;
    void useShader(const ofShaderSlot* slot) override;
    void setUniformf(const char* name, const float* values, int n) override;
    void setUniformi(const char* name, int value) override;
    void setUniformMatrix4(const char* name, const float* m) override;
    void setUniformImage(const char* name, ofTextureSlot& slot, const unsigned char* rgba, int w, int h,
                         int unit) override;
    void setUniformBuffer(const char* name, const ofFramebufferSlot& slot, int unit) override;

    bool allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) override;
    void releaseBuffer(ofFramebufferSlot& slot) override;
    void beginBuffer(ofFramebufferSlot& slot) override;
    void endBuffer(ofFramebufferSlot& slot) override;
    void drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) override;
    void readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) override;

    // The program in use, null for none. While there is one, every draw
    // feeds its built-in inputs: feedShader before the draw, with the
    // vertices' layout (floats from the vertex's start; colour and texture
    // coordinates -1 when the vertices have none: the current colour and
    // (0, 0), or the separate pairs at texcoords, are fed instead),
    // unfeedShader after it.
    // The image's texture made current with its pixels; false when it cannot
    // be (no pixels, or too large: said once).
    bool prepareImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h);

    const ofShaderSlot* getShader() const { return shader; }
    void feedShader(const float* vertices, int strideFloats, int colorAt, int texcoordAt,
                    const float* texcoords = nullptr) const;
    void unfeedShader() const;

    // The colour last set (GL's current colour outside the batch) and the
    // depth of the model-view stack.
    const float* getColor() const { return color; }
    int getMatrixDepth() const { return matrices.getDepth(); }

private:
    ofGLRenderer() = default;

    // The begun buffers, and for each whether GL's model-view stack was
    // pushed with it.
    ofGLFramebufferStack buffers;
    bool pushedModelview[ofGLFramebufferStack::kDepth] = {};

    // Whether lines and triangles are held as clip coordinates (so that
    // matrix changes need not draw them): only where GL's matrices are those
    // of the CPU copy and GL's transform does nothing but P * MV * v.
    bool holdsClipCoordinates();
    // Projection times model-view, recomputed when either has changed.
    const float* clipMatrix();
    // Before a matrix change: what is held in drawing units is taken to clip
    // coordinates where it can be, else drawn.
    void flushForMatrixChange();
    ofMatrix4x4 clipProduct;
    float clipFrom[32] = {};  // the projection and model-view clipProduct was made from
    bool clipValid = false;
    bool ownGLPending = false;    // the sketch's GL may have run since the last look at GL
    bool ownGLTransform = false;  // the sketch's GL moved GL's matrices this frame
    bool lighting = false;

    const ofShaderSlot* shader = nullptr;
    // The sketch's uniform's location in the shader in use, what is held
    // drawn first; -1 with no shader or no such uniform.
    int uniformAt(const char* name);
    bool subtracting = false;  // the blend equation is reverse subtraction
    void restoreBlendEquation();
    float lineWidth = 1.0f;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // GL's initial current colour
    bool smoothingHeld = false;
    // What window pixels set aside, put back at their end.
    int windowPixelsViewport[4] = {0, 0, 0, 0};
    float windowPixelsProjection[16] = {};
    float windowPixelsModelview[16] = {};
    ofGLBatch batch{*this};
};

// Pushes the colour-buffer and enable attributes and turns on anti-aliased
// lines with alpha blending; the caller pops them (glPopAttrib) after drawing.
void startSmoothing();
