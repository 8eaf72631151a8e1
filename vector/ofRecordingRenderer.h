// ofRecordingRenderer, a renderer that draws nothing and records what it is
// asked to draw: each primitive, polygon, text and image with its vertices in
// final window pixels (through the matrices, origin top-left, y downward),
// its colour and its style. Lets the drawing functions be checked without a
// GL context. Touches only its own storage.
#pragma once

#include <string>
#include <vector>

#include "graphics/ofBaseRenderer.h"

enum ofRecordedKind {
    OF_RECORDED_PRIMITIVE = 0,  // drawPrimitive: mode says how the vertices join
    OF_RECORDED_POLYGON,        // fillPolygon: a closed outline, filled by winding
    OF_RECORDED_TEXT,           // drawBitmapString: one vertex, the baseline's start
    OF_RECORDED_IMAGE,          // drawImage: the four corners, top-left first
    OF_RECORDED_CLEAR,          // clear: no vertices, the background as colour
    OF_RECORDED_GLYPHS          // drawGlyphs: four corners per glyph, as given
};

struct ofRecordedItem {
    ofRecordedKind kind = OF_RECORDED_PRIMITIVE;
    ofPrimitiveMode mode = OF_PRIMITIVE_POINTS;
    std::vector<float> xy;          // x, y per vertex in window pixels
    float color[4] = {0, 0, 0, 0};  // 0..1, as set when it was drawn
    bool smooth = false;
    bool blending = false;
    float lineWidth = 1.0f;
    int windingMode = 0;    // polygons
    std::string text;       // text
    std::vector<float> uv;  // glyphs: atlas places, four per glyph
    int imageWidth = 0;     // images and glyph atlases: the pixels' size
    int imageHeight = 0;
};

class ofRecordingRenderer : public ofBaseRenderer {
public:
    void setupGraphicDefaults() override {}
    void viewport(int w, int h) override;
    void clear(const float* rgba) override;
    void setupScreen(int w, int h) override;

    void setColor(float r, float g, float b, float a) override;
    void setBlending(bool on) override { blending = on; }
    void setLineWidth(float width) override { lineWidth = width; }

    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void fillPolygon(const double* xyz, int count, int windingMode) override;
    void drawBitmapString(const char* text, float x, float y) override;
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override;
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override;
    void releaseImage(ofTextureSlot& slot) override { slot = ofTextureSlot(); }

    void pushMatrix() override { matrices.pushMatrix(); }
    void popMatrix() override { matrices.popMatrix(); }
    void translate(float x, float y, float z) override { matrices.translate(x, y, z); }
    void rotate(float degrees, float x, float y, float z) override { matrices.rotate(degrees, x, y, z); }
    void scale(float x, float y, float z) override { matrices.scale(x, y, z); }

    // Nothing is drawn: the rectangle reads as zeros.
    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override;

    // Where (x, y) of the drawing units lands in window pixels now.
    void toWindow(float x, float y, float* wx, float* wy) const;

    std::vector<ofRecordedItem> items;
    float color[4] = {1, 1, 1, 1};
    bool blending = false;
    float lineWidth = 1.0f;

private:
    ofRecordedItem& record(ofRecordedKind kind);
    void addVertex(ofRecordedItem& item, float x, float y) const;
};
