// ofVectorRenderer, the renderer behind vector files: it keeps the frame being
// drawn as shapes in window pixels (vector/ofVectorFrame.h) for the SVG and
// PDF writers, and passes every call on to another renderer when given one,
// so that a window still shows the same frame. Circles stay true circles,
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

    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(float x, float y, float z) override;
    void loadIdentityMatrix() override;
    void loadMatrix(const float* values) override;

    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override;

    // Where (x, y) of the drawing units lands in window pixels now.
    void toWindow(float x, float y, float* wx, float* wy) const;

private:
    // The shape of a primitive in window pixels, however it is drawn.
    void recordPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth);
    ofVectorShape& add(ofVectorShapeKind kind, bool filled);
    void addVertex(ofVectorShape& shape, float x, float y) const;
    // The frame's image of w x h pixels held in `pixels`: an earlier one of
    // the same pixels, or these, moved into the frame.
    int keepImage(int w, int h);
    void forgetImages();

    ofBaseRenderer* through;
    ofVectorFrame record;
    bool started = false;
    float color[4] = {1, 1, 1, 1};
    bool blending = false;
    float lineWidth = 1.0f;
    std::vector<unsigned char> pixels;                        // the image being drawn, tinted
    std::unordered_multimap<std::uint64_t, int> imageByHash;  // the frame's images by their pixels' hash
};
