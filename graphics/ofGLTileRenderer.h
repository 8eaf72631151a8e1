// ofGLTileRenderer, a renderer in front of the GL one that draws one tile of
// a picture larger than the frame the sketch sees: pictureW x pictureH pixels
// for a w x h sketch (every shape scaled by the same whole factor, line
// widths too), of which the tile with top-left corner (tileX, tileY) lands at
// the top-left of the framebuffer. Within GL's viewport limit the tile is a
// viewport offset by whole pixels; beyond it the projection is narrowed to
// the tile instead. Touches the GL viewport and projection matrix.
#pragma once

#include "graphics/ofBaseRenderer.h"

class ofGLTileRenderer : public ofBaseRenderer {
public:
    explicit ofGLTileRenderer(ofBaseRenderer& through) : through(through) {}

    // The picture, its scale over the sketch's pixels and the tile drawn
    // next, tileW x tileH pixels of the framebuffer's fbH rows. byProjection:
    // narrow the projection rather than shift the viewport.
    void setTile(int pictureW, int pictureH, int scale, int tileX, int tileY, int tileW, int tileH, int fbH,
                 bool byProjection);

    void setupGraphicDefaults() override { through.setupGraphicDefaults(); }
    void viewport(int w, int h) override;
    void clear(const float* rgba) override { through.clear(rgba); }
    void setupScreen(int w, int h) override;

    void setColor(float r, float g, float b, float a) override { through.setColor(r, g, b, a); }
    void setBlending(bool on) override { through.setBlending(on); }
    void setLineWidth(float width) override;

    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override {
        through.drawPrimitive(mode, xy, count, smooth);
    }
    void drawEllipse(float x, float y, float rx, float ry, ofPrimitiveMode mode, const float* corners, int count,
                     bool smooth, bool ownDraw) override {
        through.drawEllipse(x, y, rx, ry, mode, corners, count, smooth, ownDraw);
    }
    void drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override {
        through.drawPrimitiveUnbatched(mode, xy, count, smooth);
    }
    void flush() override { through.flush(); }
    void fillPolygon(const double* xyz, int count, int windingMode) override {
        through.fillPolygon(xyz, count, windingMode);
    }
    void drawBitmapString(const char* text, float x, float y) override { through.drawBitmapString(text, x, y); }
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override {
        through.drawImage(slot, rgba, w, h, x, y, dw, dh);
    }
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override {
        through.drawGlyphs(atlas, coverage, w, h, xy, uv, quadCount);
    }
    void releaseImage(ofTextureSlot& slot) override { through.releaseImage(slot); }

    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(float x, float y, float z) override;
    void loadIdentityMatrix() override;
    void loadMatrix(const float* values) override;

    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override {
        through.readPixels(x, y, w, h, frameW, frameH, dst);
    }

private:
    ofBaseRenderer& through;
    int pictureW = 1;
    int pictureH = 1;
    int pictureScale = 1;
    int tileX = 0;
    int tileY = 0;
    int tileW = 1;
    int tileH = 1;
    int fbH = 1;
    bool byProjection = false;
    float lineWidth = 1.0f;
};
