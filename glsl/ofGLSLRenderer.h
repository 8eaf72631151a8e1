// ofGLSLRenderer, the renderer on GL's programmable pipeline (a 3.3 core
// profile context, or any context that runs #version 330 shaders): vertex
// arrays and buffers, the built-in programs of glsl/ofGLSLPrograms.h, and the
// CPU matrices handed to them as uniforms. On Mesa's llvmpipe it draws the
// fixed-function renderer's pixels exactly: the same vertices, the same
// projection times model-view product, the same colours. It batches as the
// GL renderer does, through matrix changes (a palette of matrices per
// draw); circles stay draws of their own. Its parts live in
// ofGLSLRenderer.cpp, ofGLSLBatch.cpp, ofGLSLPrograms.cpp and
// ofGLSLTextures.cpp, with sketches' shaders in ofGLSLShader.cpp and
// offscreen buffers in ofGLSLFramebuffer.cpp, its side of tiles in
// ofGLSLTiles.cpp. Touches the current GL context; allocates only its GL
// objects, on first use, and scratch storage for shapes larger than any before.
#pragma once

#include <vector>

#include "gl/ofGLFramebufferStack.h"
#include "glsl/ofGLSLBatch.h"
#include "glsl/ofGLSLPrograms.h"
#include "graphics/ofBaseRenderer.h"

class ofGLSLRenderer : public ofBaseRenderer {
public:
    // The one programmable renderer; its GL objects are made in the context
    // current at its first draw (or setupGraphicDefaults).
    static ofGLSLRenderer& instance();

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

    // Meshes and 3D (ofGLSLMesh.cpp) and per-pixel lighting (ofGLSLLighting.cpp).
    void drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) override;
    void releaseBuffers(ofBufferSlot& slot) override;
    void setDepthTest(bool on) override;
    void loadProjectionMatrix(const float* values) override;
    void setLighting(bool on) override;
    void setLight(int index, const ofLightParams* light) override;
    void setMaterial(const ofMaterialParams& material) override;

    void flush() override { batch.flush(); }

    // Tiles (ofGLSLTiles.cpp): the viewport, and the CPU matrices the
    // programs are handed.
    void setViewportRect(int x, int y, int w, int h) override;
    void narrowProjection(double sx, double sy, double tx, double ty) override;
    void beginWindowPixels(int x, int y, int w, int h, const float* projection) override;
    void endWindowPixels() override;
    ofRasterLimits getRasterLimits() override;

    // Blend modes, sketches' shaders and offscreen buffers, as the GL
    // renderer has them (ofGLSLShader.cpp, ofGLSLFramebuffer.cpp).
    void setBlendMode(ofBlendMode mode) override;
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

    // The one place the program in use changes: every draw of the renderer
    // goes through it, and so must any other code on this context that uses
    // a program of its own.
    void useProgram(unsigned int program);
    // While not 0, every draw uses this linked program in place of the
    // built-in ones (a sketch's shader), fed the same attributes and
    // uniforms (see ofGLSLProgramInputs). What is held is drawn first.
    void setUserProgram(unsigned int program);
    unsigned int getUserProgram() const { return user.in.program; }

    // Draws count batch vertices (ofGLSLBatch's layout) in state s: the
    // batch's flush.
    void drawBatch(const ofGLSLBatchState& s, const float* vertices, int count);

    const float* getColor() const { return color; }
    // Counts changes of the matrices (the batch's palette tells them apart).
    long long getMatrixSerial() const { return matrixSerial; }
    // Projection times model-view now, column-major, in Mesa's float order.
    const float* getModelViewProjection();

private:
    ofGLSLRenderer() = default;

    // A program and what it was last given.
    struct Program {
        ofGLSLProgramInputs in;
        long long matrices = -1;     // the matrix serial of its uniforms; -1: window space or never
        bool normalMatrix3 = false;  // a sketch's program may take normalMatrix as a mat3
    };
    // Uploads the normal matrix (a mat4, or its upper 3x3) to p.
    static void uploadNormalMatrix(const Program& p, const float* m4);
    // The blend function and equation of the current mode, blending on.
    void applyBlendMode();
    // Uploads an image's pixels as its texture when they changed: false if
    // the image is too large to be one (said once).
    bool prepareImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h);

    ofGLFramebufferStack buffers;          // the begun buffers
    const ofShaderSlot* shader = nullptr;  // the sketch's shader in use
    // The sketch's uniform's location, its program made current and what is
    // held drawn first; -1 with no shader or no such uniform.
    int uniformAt(const char* name);
    ofBlendMode blendMode = OF_BLENDMODE_DISABLED;

    void ready();
    // Makes the program for a draw current, its uniforms up to date.
    Program& prepare(ofGLSLBuiltin builtin, bool windowSpace);
    // The same for a batch's draw: the palette's matrices, or its one.
    const Program& prepareBatch(const ofGLSLBatchState& s);
    // Copies bytes into the streamed vertex buffer; returns their offset.
    long stream(const void* data, long bytes);
    // Points the program's attributes at the stream in one of the two
    // layouts; returns the first vertex of data streamed at `at`.
    int pointAttributes(const Program& p, long at, bool batchLayout);
    // Points' nudge of one rasteriser subpixel right and up, in normalised
    // units of the viewport they are drawn through.
    void setPointNudge(int location, bool on) const;
    void beginSmoothing();
    void endSmoothing();
    void matricesChanged() { matrixSerial++; }
    // Before the matrices change: a sketch's program reads one matrix, so
    // what it would draw is drawn; the built-in programs read the palette.
    void flushForMatrixChange() {
        if (user.in.program != 0) batch.flush();
    }

    bool isReady = false;
    unsigned int vao = 0;
    unsigned int vbo = 0;
    long streamSize = 0;
    long streamOffset = 0;
    Program builtins[OF_GLSL_BUILTIN_COUNT];
    Program palettes[OF_GLSL_POINTS];  // flat, textured and coverage shapes
    bool paletteTried[OF_GLSL_POINTS] = {};
    Program user;
    unsigned int programInUse = 0;
    // Attribute arrays enabled on the vertex array object, by location bit.
    unsigned int enabledArrays = 0;
    int pointedLayout = 0;  // 1 batch vertices, 2 bare positions, 0 none yet
    unsigned int pointedProgram = 0;
    long long storeSerial = 0;  // counts the stream's stores (glBufferData)
    long long pointedStore = -1;

    long long matrixSerial = 0;
    long long mvpSerial = -1;
    ofMatrix4x4 mvp;

    int viewportSize[2] = {1, 1};  // the viewport's, as last set
    // What window pixels set aside, put back at their end.
    int windowPixelsViewport[4] = {0, 0, 1, 1};
    ofMatrix4x4 windowPixelsProjection;
    ofMatrix4x4 windowPixelsModelview;

    float lineWidth = 1.0f;
    // Legacy points' size for the line width: rounded to whole pixels, at least 1.
    float pointPixels() const;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool blending = false;
    unsigned int atlasTexture = 0;
    std::vector<float> triangles;  // a polygon's, capacity kept

    // Meshes: a vertex array object of their own (so the 2D arrays' state
    // above stays as it was), and the lights in eye space, as GL keeps them.
    struct EyeLight {
        bool on = false;
        float position[4] = {0, 0, 1, 0};  // w = 0: the direction toward a directional light
        float spotDirection[3] = {0, 0, -1};
        float spotCosCutoff = -1.0f;  // -1: no spot (a cutoff of 180 degrees)
        float spotExponent = 0.0f;
        float ambient[4] = {0, 0, 0, 1};
        float diffuse[4] = {0, 0, 0, 1};
        float specular[4] = {0, 0, 0, 1};
    };
    void feedLighting(const Program& p);
    unsigned int meshVao = 0;
    bool lighting = false;
    EyeLight lights[8];
    ofMaterialParams material;
    ofGLSLBatch batch{*this};
};
