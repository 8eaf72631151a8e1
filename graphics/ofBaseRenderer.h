// ofBaseRenderer, the interface every way of showing a sketch implements: what
// a frame is made of (viewport, clear, colour, blending, primitives, polygons,
// text, images, the matrix stack and projection, read-back). The of... drawing
// functions call the current renderer (graphics/ofCurrentRenderer.h), and so
// do shaders, offscreen buffers and blend modes. Plain floats and ints only;
// declarations only.
#pragma once

#include <string>

#include "graphics/ofBlendMode.h"
#include "graphics/ofFboSettings.h"
#include "graphics/ofMatrixStack.h"

// How a primitive's vertices join, as GL's modes of the same names do.
enum ofPrimitiveMode {
    OF_PRIMITIVE_POINTS = 0,
    OF_PRIMITIVE_LINES,
    OF_PRIMITIVE_LINE_STRIP,
    OF_PRIMITIVE_LINE_LOOP,
    OF_PRIMITIVE_TRIANGLES,
    OF_PRIMITIVE_TRIANGLE_FAN,
    OF_PRIMITIVE_TRIANGLE_STRIP
};

// One mesh's vertex data as plain arrays, owned by the caller: vertexCount
// positions of three floats; colours (four floats 0..1), texture coordinates
// (two) and normals (three) per vertex where given, else null; and, when
// indexCount is above 0, the vertices to draw in that order (each below
// vertexCount: the mesh checks them before it draws).
struct ofMeshArrays {
    ofPrimitiveMode mode = OF_PRIMITIVE_TRIANGLES;
    const float* xyz = nullptr;
    int vertexCount = 0;
    const float* rgba = nullptr;
    const float* uv = nullptr;
    const float* normals = nullptr;
    const unsigned int* indices = nullptr;
    int indexCount = 0;
};

// How a mesh is drawn: its faces, the edges of its faces, or its vertices alone.
enum ofMeshDrawStyle {
    OF_MESH_FILL = 0,
    OF_MESH_WIREFRAME,
    OF_MESH_POINTS
};

// What a renderer keeps of one mesh between draws (buffers on the GPU); the
// mesh owns it, marks it stale when its data changes and hands it back when
// it goes, as images do their texture slots.
struct ofBufferSlot {
    unsigned int ids[5] = {0, 0, 0, 0, 0};  // positions, colours, texture coordinates, normals, indices
    bool stale = true;
};

// One light as the lighting model takes it: a point light at (x, y, z), a
// directional light shining along direction, or a spotlight at (x, y, z)
// shining along direction within cutoff degrees of it (exponent: how the
// light falls off toward that edge). Colours are four floats 0..1. The
// position and direction are in drawing units, through the model-view
// matrix in force when the light is set, as GL's lights are.
enum ofLightType {
    OF_LIGHT_POINT = 0,
    OF_LIGHT_DIRECTIONAL,
    OF_LIGHT_SPOT
};
struct ofLightParams {
    ofLightType type = OF_LIGHT_POINT;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, -1};
    float cutoff = 45.0f;
    float exponent = 0.0f;
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {1, 1, 1, 1};
};
// The surface that lit shapes have: with colorAsMaterial, the current colour
// (or the mesh's own colours) is the ambient and diffuse colour, and the
// specular colour is black, as when no material is in use.
struct ofMaterialParams {
    bool colorAsMaterial = true;
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1};
    float emissive[4] = {0, 0, 0, 1};
    float shininess = 0.0f;
};

// What a renderer keeps for one image between draws (a GL texture, say); the
// image owns it and hands it back to the renderer that drew it when it goes.
struct ofTextureSlot {
    unsigned int id = 0;
    int width = 0;  // the size the renderer's copy was made at
    int height = 0;
    bool stale = true;     // the pixels changed since the copy was made
    bool refused = false;  // the renderer cannot show this size; said once
    bool nearest = false;  // the copy samples the nearest texel, not a blend of four
};

// What a back-end's rasteriser can do, as a tile of a larger picture needs
// to know (graphics/ofTileRenderer.h): its largest viewport, and the widest
// aliased line, smoothed line and point it draws.
struct ofRasterLimits {
    int viewport[2] = {0, 0};
    float aliasedLine = 1.0f;
    float smoothLine = 1.0f;
    float point = 1.0f;
};

// What a renderer keeps for one shader program: its handle and where its
// built-in inputs are (see gl/ofGLProgram.h for the names); -1: not used.
struct ofShaderSlot {
    unsigned int program = 0;
    int builtins[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

class ofBaseRenderer {
public:
    virtual ~ofBaseRenderer() {}

    // The state every window sets once its context exists: drawing from
    // vertex arrays, no blending.
    virtual void setupGraphicDefaults() = 0;

    // The frame: the area drawn into, its clear to a background (four floats
    // red, green, blue, alpha in 0..1) and the pixel projection of a w x h
    // frame (see ofMatrixStack::setupScreen).
    virtual void viewport(int w, int h) = 0;
    virtual void clear(const float* rgba) = 0;
    virtual void setupScreen(int w, int h) = 0;

    // Style: colour components in 0..1, ordinary alpha blending on or off,
    // and the width of lines in pixels (1 by default), which is also the size
    // of points.
    virtual void setColor(float r, float g, float b, float a) = 0;
    virtual void setBlending(bool on) = 0;
    virtual void setLineWidth(float /*width*/) {}

    // count two-float vertices from xy in drawing units, in the current
    // colour; smooth: anti-aliased (outlines and lines under smoothing).
    virtual void drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) = 0;
    // The same, for calls whose output must stay one draw of its own, in the
    // mode given, at once (circles): a renderer that holds shapes back to draw
    // them together draws what it holds first.
    virtual void drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
        drawPrimitive(mode, xy, count, smooth);
    }
    // A circle or ellipse of radii rx, ry about (x, y), filled (a fan) or
    // outlined (a loop), given with the corners of its circle table; ownDraw
    // for a circle, whose draw stays its own. Drawn as that polygon unless the
    // renderer draws true curves.
    virtual void drawEllipse(float /*x*/, float /*y*/, float /*rx*/, float /*ry*/, ofPrimitiveMode mode,
                             const float* corners, int count, bool smooth, bool ownDraw) {
        if (ownDraw) {
            drawPrimitiveUnbatched(mode, corners, count, smooth);
        } else {
            drawPrimitive(mode, corners, count, smooth);
        }
    }
    // A filled polygon of count vertices (x, y, z triples; z is 0) under the
    // winding rule given (OF_POLY_WINDING_...), closed. Every vertex is finite.
    virtual void fillPolygon(const double* xyz, int count, int windingMode) = 0;
    // Text in the 8x13 bitmap font, the baseline's left end at (x, y).
    virtual void drawBitmapString(const char* text, float x, float y) = 0;
    // w x h RGBA8 pixels (top row first) drawn into the rectangle with top-left
    // corner (x, y), dw x dh large, tinted by the current colour.
    virtual void drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                           float dh) = 0;
    // Text in an outline font: quadCount glyph quads, each four corners in
    // drawing units (xy: top-left, top-right, bottom-right, bottom-left) with
    // their places in the font's atlas (uv, 0..1, the atlas's first row at
    // v = 0). The atlas is w x h coverage bytes (0..255), top row first; a
    // glyph's pixels are the current colour with its alpha times the
    // coverage, blended over what is there, whatever the blending setting.
    // The slot keeps the renderer's copy of the atlas, as for images.
    virtual void drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                            const float* uv, int quadCount) = 0;
    // Releases what the renderer keeps for the slot.
    virtual void releaseImage(ofTextureSlot& slot) = 0;

    // A mesh in drawing units (x, y, z) through the current matrices, in the
    // current colour where it has no colours of its own; with a slot, the
    // renderer may keep the data between draws until the slot is stale. A
    // renderer that cannot draw meshes draws nothing.
    virtual void drawMesh(const ofMeshArrays& /*mesh*/, ofMeshDrawStyle /*style*/, ofBufferSlot* /*slot*/) {}
    virtual void releaseBuffers(ofBufferSlot& /*slot*/) {}

    // 3D: the depth test (off by default; the clear empties the depth buffer),
    // and lighting: on or off, light number index (0..7) set or turned off,
    // the material of what is drawn next.
    virtual void setDepthTest(bool /*on*/) {}
    virtual void setLighting(bool /*on*/) {}
    virtual void setLight(int /*index*/, const ofLightParams* /*light*/) {}
    virtual void setMaterial(const ofMaterialParams& /*material*/) {}

    // The model-view stack (each operation on GL's rules).
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void translate(float x, float y, float z) = 0;
    virtual void rotate(float degrees, float x, float y, float z) = 0;
    virtual void scale(float x, float y, float z) = 0;
    // Replace the current model-view matrix (16 floats, column-major). By
    // default only the CPU matrices change: enough for a renderer that keeps
    // no stack of its own.
    virtual void loadIdentityMatrix() { matrices.loadIdentity(); }
    virtual void loadMatrix(const float* values) { matrices.loadMatrix(values); }
    // Replace the projection (a camera's), 16 floats column-major; the
    // next setupScreen makes the pixel projection again.
    virtual void loadProjectionMatrix(const float* values) { matrices.loadProjection(values); }
    // The current matrices, as GL's would read.
    const ofMatrix4x4& getCurrentMatrix(ofMatrixMode mode) const { return matrices.get(mode); }

    // Copies the w x h rectangle whose top-left corner is (x, y) (origin
    // top-left, y downward) of a frameW x frameH frame into dst as RGBA8 rows,
    // top row first; dst holds w * h * 4 bytes. Parts outside the frame read
    // as zeros.
    virtual void readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) = 0;

    // Blending in one of the modes of graphics/ofBlendMode.h. By default the
    // alpha mode and no blending, the two every renderer has.
    virtual void setBlendMode(ofBlendMode mode) { setBlending(mode != OF_BLENDMODE_DISABLED); }

    // The renderer that keeps this one's programs and buffers: itself, or,
    // for one in front of another (tiles, vector files), the one behind,
    // which outlives it. Programs and buffers are handed back to it.
    virtual ofBaseRenderer* keeper() { return this; }

    // Shaders. A renderer without them refuses (false, one error line).
    // Builds slot from the two sources; origins name them in the error line
    // (their files, or "source"), which is logged and, when error is not
    // null, kept there. On failure the slot is left as it was.
    virtual bool buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                             const char* fragOrigin, std::string* error);
    virtual void releaseShader(ofShaderSlot& /*slot*/) {}
    // Everything drawn from here on goes through slot's program (null: the
    // renderer's own drawing again), with the built-in inputs fed.
    virtual void useShader(const ofShaderSlot* /*slot*/) {}
    // Uniforms of the program in use (n floats, 1..4; an int; a column-major
    // 4x4). A name the program does not use is ignored.
    virtual void setUniformf(const char* /*name*/, const float* /*values*/, int /*n*/) {}
    virtual void setUniformi(const char* /*name*/, int /*value*/) {}
    virtual void setUniformMatrix4(const char* /*name*/, const float* /*m*/) {}
    // A sampler of the program in use reads the image's pixels (its copy made
    // first if need be) or a buffer's colour, on texture unit `unit` (unit 0
    // is the one images are drawn with).
    virtual void setUniformImage(const char* /*name*/, ofTextureSlot& /*slot*/, const unsigned char* /*rgba*/,
                                 int /*w*/, int /*h*/, int /*unit*/) {}
    virtual void setUniformBuffer(const char* /*name*/, const ofFramebufferSlot& /*slot*/, int /*unit*/) {}

    // Offscreen buffers. A renderer without them refuses (false, one error
    // line) and draws nothing of them.
    virtual bool allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings);
    virtual void releaseBuffer(ofFramebufferSlot& /*slot*/) {}
    // Drawing goes into the buffer, with its own pixel projection (origin
    // top-left), until the matching end, which brings back the frame (or the
    // buffer outside) with its projection and matrices. Buffers nest.
    virtual void beginBuffer(ofFramebufferSlot& /*slot*/) {}
    virtual void endBuffer(ofFramebufferSlot& /*slot*/) {}
    // The buffer's colour in the rectangle (x, y, w, h), its top row at the
    // top, tinted by the current colour as images are.
    virtual void drawBuffer(ofFramebufferSlot& /*slot*/, float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}
    // The buffer's colour as RGBA8 rows, top row first (width * height * 4).
    virtual void readBuffer(const ofFramebufferSlot& /*slot*/, unsigned char* /*dst*/) {}

    // Tiles of a larger picture (graphics/ofTileRenderer.h), on a back-end
    // that draws pixels. The frame's clip space mapped to the framebuffer
    // rectangle (x, y, w, h), in window pixels from the bottom-left, in place
    // of the whole frame that viewport maps it to.
    virtual void setViewportRect(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
    // The projection in force made translate(tx, ty, 0) times scale(sx, sy,
    // 1) times it, in GL's float steps: a tile's part of the picture filling
    // the viewport. The next projection loaded or set up replaces it.
    virtual void narrowProjection(double /*sx*/, double /*sy*/, double /*tx*/, double /*ty*/) {}
    // What follows is drawn in the window pixels of the viewport (x, y, w,
    // h): through the 16 column-major values of projection and an identity
    // model-view, until endWindowPixels brings back the viewport and both
    // matrices as they were. What is held is drawn first, at both.
    virtual void beginWindowPixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/, const float* /*projection*/) {}
    virtual void endWindowPixels() {}
    virtual ofRasterLimits getRasterLimits() { return ofRasterLimits(); }

    // Draws whatever the renderer holds back to draw together, so that what
    // comes next (GL calls of the sketch's own, say) lands after it.
    virtual void flush() {}
    // flush for ofFlush: the sketch's own GL follows, which may change
    // anything GL holds, its matrices included, until the next frame.
    virtual void flushForOwnGL() { flush(); }

    // The size last given to viewport or setupScreen: the frame being drawn.
    int getFrameWidth() const { return frameWidth; }
    int getFrameHeight() const { return frameHeight; }

protected:
    ofMatrixStack matrices;
    int frameWidth = 0;
    int frameHeight = 0;
};
