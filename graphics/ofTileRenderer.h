// ofTileRenderer, a renderer in front of a pixel back-end (the fixed-function
// GL renderer or the GLSL one) that draws one tile of a picture larger than
// the frame the sketch sees: pictureW x pictureH pixels for a w x h sketch
// (every shape scaled by the same whole factor, line widths too), of which
// the tile with top-left corner (tileX, tileY) lands at the top-left of the
// framebuffer.
//
// Shapes (primitives, circles, polygons) are placed on the CPU: each vertex
// goes through both matrices in double to the picture's window pixels, is
// snapped there to the rasteriser's 1/256-pixel grid, shifted to the tile and
// drawn through a power-of-two orthographic projection, in which every float
// step GL takes is exact. A vertex thus lands on the same subpixel in every
// tile, and the tiles join into the single-pass picture bit for bit. Images,
// text and meshes keep the back-end's own transform: within its viewport
// limit a viewport offset by whole pixels, beyond it a projection narrowed to
// the tile. Lines and points wider than the back-end draws them (its width
// ranges, 255 pixels in Mesa) are drawn as the quads GL would have drawn,
// placed the same way, so that a picture at any scale is the window's,
// scaled.
// Touches the back-end's viewport and matrices through its tile calls
// (ofBaseRenderer's setViewportRect, narrowProjection, beginWindowPixels...),
// and puts back what it changed before any call of the sketch's own could
// see them (at flush, at the latest).
#pragma once

#include <vector>

#include "graphics/ofBaseRenderer.h"

class ofTileRenderer : public ofBaseRenderer {
public:
    explicit ofTileRenderer(ofBaseRenderer& through);

    // Pixels beyond each side of a tile drawn through the projection that
    // the viewport must still reach (half the widest line or point and
    // more): such a tile is at most the viewport limit less twice this.
    static constexpr int kMargin = 256;

    // The picture, its scale over the sketch's pixels and the tile drawn
    // next, tileW x tileH pixels of the framebuffer's fbH rows. byProjection:
    // narrow the projection rather than shift the viewport.
    void setTile(int pictureW, int pictureH, int scale, int tileX, int tileY, int tileW, int tileH, int fbH,
                 bool byProjection);

    void setupGraphicDefaults() override;
    void viewport(int w, int h) override;
    void clear(const float* rgba) override { through.clear(rgba); }
    void setupScreen(int w, int h) override;

    void setColor(float r, float g, float b, float a) override { through.setColor(r, g, b, a); }
    void setBlending(bool on) override { through.setBlending(on); }
    void setLineWidth(float width) override;

    void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void drawEllipse(float x, float y, float rx, float ry, ofPrimitiveMode mode, const float* corners, int count,
                     bool smooth, bool ownDraw) override;
    void drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) override;
    void flush() override;
    void fillPolygon(const double* xyz, int count, int windingMode) override;
    void drawBitmapString(const char* text, float x, float y) override;
    void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                   float dh) override;
    void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy, const float* uv,
                    int quadCount) override;
    void releaseImage(ofTextureSlot& slot) override { through.releaseImage(slot); }

    void drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) override;
    void releaseBuffers(ofBufferSlot& slot) override { through.releaseBuffers(slot); }
    void setDepthTest(bool on) override { through.setDepthTest(on); }
    void setLighting(bool on) override {
        through.setLighting(on);
        lit = on;
    }
    void setLight(int index, const ofLightParams* light) override;
    void setMaterial(const ofMaterialParams& material) override { through.setMaterial(material); }

    void pushMatrix() override;
    void popMatrix() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(float x, float y, float z) override;
    void loadIdentityMatrix() override;
    void loadMatrix(const float* values) override;
    void loadProjectionMatrix(const float* values) override;

    void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) override {
        through.readPixels(x, y, w, h, frameW, frameH, dst);
    }

    // Blend modes, shaders and buffers are the back-end's own.
    ofBaseRenderer* keeper() override { return through.keeper(); }
    void setBlendMode(ofBlendMode mode) override { through.setBlendMode(mode); }
    bool buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                     const char* fragOrigin, std::string* error) override {
        return through.buildShader(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
    }
    void releaseShader(ofShaderSlot& slot) override { through.releaseShader(slot); }
    // A program is fed the sketch's own vertices: shapes then go through
    // the back-end's transform, as images do.
    void useShader(const ofShaderSlot* slot) override {
        leaveTilePixels();
        through.useShader(slot);
        shading = slot != nullptr && slot->program != 0;
    }
    void setUniformf(const char* name, const float* values, int n) override { through.setUniformf(name, values, n); }
    void setUniformi(const char* name, int value) override { through.setUniformi(name, value); }
    void setUniformMatrix4(const char* name, const float* m) override { through.setUniformMatrix4(name, m); }
    void setUniformImage(const char* name, ofTextureSlot& slot, const unsigned char* rgba, int w, int h,
                         int unit) override {
        through.setUniformImage(name, slot, rgba, w, h, unit);
    }
    void setUniformBuffer(const char* name, const ofFramebufferSlot& slot, int unit) override {
        through.setUniformBuffer(name, slot, unit);
    }
    bool allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) override {
        return through.allocateBuffer(slot, settings);
    }
    void releaseBuffer(ofFramebufferSlot& slot) override { through.releaseBuffer(slot); }
    // Inside a buffer the tile is set aside: the buffer has its own pixels
    // at the sketch's size, and everything goes straight through.
    void beginBuffer(ofFramebufferSlot& slot) override;
    void endBuffer(ofFramebufferSlot& slot) override;
    void drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) override;
    void readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) override { through.readBuffer(slot, dst); }

private:
    // count vertices of the drawing units into tileXY as the tile's window
    // pixels (x right, y up from the framebuffer's bottom row), snapped; false
    // when one is not in front of the eye within the depth range (GL clips
    // such shapes, so the back-end's transform draws them) or not finite. Allocates only for a
    // shape larger than any before.
    bool placeInTile(const float* xy, int count);
    // The mesh's vertices into tileMesh as the tile's snapped window pixels
    // (and depth), as placeInTile places a shape's; false where the mesh
    // must keep the back-end's transform: lit (lighting works in eye
    // space), a vertex clipped, or colours or texture coordinates that GL
    // would interpolate under a perspective (faces or edges of vertices at
    // different w).
    bool placeMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style);
    // Projection times model-view in double (16 values, column-major), and
    // one vertex through it into the tile's snapped window pixels.
    void toPicture(double* c) const;
    bool placeVertex(const double* c, double x, double y, float* out) const;
    // True when lines (or points) of the current width, smoothed or not, are
    // wider than the back-end draws them.
    bool widerThanDrawn(ofPrimitiveMode mode, bool smooth) const;
    // The count vertices placed in tileXY drawn as the quads GL would draw:
    // a quad per segment of a line primitive, widened along the minor axis
    // (aliased lines) or across the segment (smoothed ones); a square per
    // point.
    void drawAsQuads(ofPrimitiveMode mode, int count, bool smooth);
    // The back-end's matrices and viewport switched to the tile's exact
    // window pixels, and back to what they were (what the sketch sees).
    void enterTilePixels();
    void leaveTilePixels();
    // The back-end's projection, just set, narrowed to the tile.
    void narrowToTile();
    // The frame's viewport on the back-end: the whole picture shifted to the
    // tile, or the tile alone.
    void tileViewport();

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

    bool inTilePixels = false;
    int buffersBegun = 0;  // buffers begun and not yet ended
    bool shading = false;  // a program is in use
    bool lit = false;      // lighting is on
    int pixelsX = 0;       // the viewport shapes are drawn through, sides powers of two
    int pixelsY = 0;
    int pixelsW = 1;
    int pixelsH = 1;
    int shiftX = 0;  // the viewport's origin in the picture's pixels, y up
    int shiftY = 0;
    bool limitsRead = false;
    ofRasterLimits limits;  // the back-end's, read once
    std::vector<float> tileXY;
    std::vector<double> tileXYZ;
    std::vector<float> tileMesh;  // a mesh's vertices, placed
    std::vector<float> quadXY;    // wide lines as triangles
};
