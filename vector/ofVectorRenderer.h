// ofVectorRenderer, the renderer behind vector files: it keeps the frame being
// drawn as shapes in window pixels (vector/ofVectorFrame.h) for the SVG and
// PDF writers, and passes every call on to another renderer when given one,
// so that a window still shows the same frame (a still needing no pixels
// passes on all but the drawing). Circles stay true circles,
// bitmap text becomes the outlines of its pixels, outline-font glyphs the
// images of their coverage. Allocates as it records:
// it is in place only for the frames that are saved.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "vector/ofVectorFrame.h"

class ofVectorRenderer : public ofBaseRenderer {
public:
    // through: the renderer that draws as well (the GL one in a window), or
    // null to draw nothing but the record.
    explicit ofVectorRenderer(ofBaseRenderer* through = nullptr) : through(through) {}

    // Forgets the frame; the next viewport starts a new one.
    void reset();
    // True once a frame was started (a viewport) since the last reset: the
    // record holds the whole frame from its first call.
    bool hasWholeFrame() const { return started; }
    const ofVectorFrame& frame() const { return record; }

    // Whether drawing reaches the renderer drawn through (it does unless
    // told). A still whose only output is the record needs no pixels, and
    // its frame is drawn once, into the record alone. State, matrices,
    // shaders, buffers and drawing inside a buffer go through either way.
    void setDrawThrough(bool on) { drawThrough = on; }
    // True when something in this frame needed the frame's pixels (a
    // shader's output, a buffer blended in, lit meshes, a read-back) while
    // drawing did not go through: the frame must be drawn again, through.
    bool missedPixels() const { return missed; }

    void setupGraphicDefaults() override;
    void viewport(int w, int h) override;
    void clear(const float* rgba) override;
    void setupScreen(int w, int h) override;

    void setColor(float r, float g, float b, float a) override;
    void setBlending(bool on) override;
    void setLineWidth(float width) override;

    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void flush() override;
    void drawEllipse(float x, float y, float rx, float ry, ofPrimitiveMode mode, const float* corners, int count,
                     bool smooth, bool ownDraw) override;
    void fillPolygon(const double* xyz, int count, int windingMode) override;
    void drawBitmapString(const char* text, float x, float y) override;
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override;
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override;
    void releaseImage(ofTextureSlot& slot) override;

    // Meshes and 3D shapes (vector/ofVectorMesh.cpp): their projected faces,
    // edges or points in painter's order, farthest first.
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

    // Shaders, buffers and blend modes are the renderer drawn through's. What
    // they draw cannot be shapes: a buffer drawn goes in as the image of its
    // pixels; what is drawn while a shader is on goes in when it ends, as the
    // image of the whole frame at its pixels (covering what was before it),
    // and so does a buffer drawn in a blend mode other than alpha.
    // Each says so once a frame, on stderr. Drawing inside a buffer is not
    // part of the frame: it is not recorded.
    ofBaseRenderer* keeper() override { return through != nullptr ? through->keeper() : this; }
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

    // Where (x, y) of the drawing units lands in window pixels now.
    void toWindow(float x, float y, float* wx, float* wy) const;

private:
    // The shape of a primitive in window pixels, however it is drawn.
    void recordPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth);
    ofVectorShape& add(ofVectorShapeKind kind, bool filled);
    // w x h RGBA pixels into the rectangle (x, y, dw, dh) of the drawing
    // units, tinted by the colour as images are.
    void recordImage(const unsigned char* rgba, int w, int h, float x, float y, float dw, float dh);
    // Drawing shows in the frame's record: no buffer begun, no shader on.
    bool recording() const { return buffersBegun == 0 && !shading; }
    // Drawing goes on to the renderer drawn through.
    bool drawsThrough() const { return through != nullptr && (drawThrough || buffersBegun > 0); }
    // The frame's pixels as they are, in place of every shape so far; line
    // (a format of the width and height) on stderr unless said.
    void recordFrameImage(bool& said, const char* line);
    void addVertex(ofVectorShape& shape, float x, float y) const;
    // The frame's image of w x h pixels held in `pixels`: an earlier one of
    // the same pixels, or these, moved into the frame.
    int keepImage(int w, int h);
    void forgetImages();

    ofBaseRenderer* through;
    bool drawThrough = true;
    bool missed = false;
    ofVectorFrame record;
    bool started = false;
    float color[4] = {1, 1, 1, 1};
    bool blending = false;
    float lineWidth = 1.0f;

    // 3D (vector/ofVectorMesh.cpp): while the depth test is on, meshes' faces
    // wait here with their depth, and go into the record sorted far to near
    // when it goes off, at a flush, or when anything else is drawn.
    void placeHeldFaces();
    struct HeldFace {
        ofVectorShape shape;
        float depth;
    };
    std::vector<HeldFace> heldFaces;
    bool depthTest = false;
    bool lighting = false;
    bool saidLit = false;
    ofMaterialParams material;
    int buffersBegun = 0;
    bool shading = false;
    ofBlendMode blendMode = OF_BLENDMODE_DISABLED;
    bool saidShader = false;  // this frame's line on stderr was written
    bool saidBuffer = false;
    std::vector<unsigned char> pixels;                        // the image being drawn, tinted
    std::unordered_multimap<std::uint64_t, int> imageByHash;  // the frame's images by their pixels' hash
};
