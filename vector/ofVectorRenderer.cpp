// The vector renderer: each call becomes a shape of the frame record, its
// vertices taken through the CPU matrices to window pixels, and is passed on
// to the renderer drawn through. Filled polygons under winding rules that SVG
// and PDF lack are reduced to their boundary by GLU's tessellator (no GL
// context needed). Touches its record, GLU and the renderer drawn through.
#include "vector/ofVectorRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "graphics/ofFreeglutFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofStyle.h"

namespace {

// The boundary of a polygon under a winding rule, as closed contours in
// drawing units: exterior ones counter-clockwise, holes clockwise, so the
// non-zero rule fills exactly the region.
struct Boundary {
    std::vector<double> xy;
    std::vector<int> starts;
    std::deque<std::array<double, 3>> crossings;  // a deque: the points never move as it grows
};
Boundary* boundary = nullptr;

void GLAPIENTRY onBegin(GLenum /*type*/) {
    boundary->starts.push_back(static_cast<int>(boundary->xy.size() / 2));
}
void GLAPIENTRY onVertex(void* data) {
    const double* v = static_cast<const double*>(data);
    boundary->xy.push_back(v[0]);
    boundary->xy.push_back(v[1]);
}
void GLAPIENTRY onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out) {
    boundary->crossings.push_back({coords[0], coords[1], 0.0});
    *out = boundary->crossings.back().data();
}
void GLAPIENTRY onEnd() {}
void GLAPIENTRY onError(GLenum /*error*/) {}

void traceBoundary(const double* xyz, int count, int windingMode, Boundary& out) {
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) return;
    boundary = &out;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(onBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(onVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(onCombine));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(onEnd));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(onError));
    gluTessNormal(tess, 0.0, 0.0, 1.0);  // as the GL renderer fills them
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, windingMode);
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (int i = 0; i < count; i++) {
        // GLU reads the coordinates and hands the same pointer back.
        double* v = const_cast<double*>(xyz + static_cast<std::size_t>(i) * 3);
        gluTessVertex(tess, v, v);
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    boundary = nullptr;
}

}  // namespace

void ofVectorRenderer::reset() {
    record = ofVectorFrame();
    heldFaces.clear();
    forgetImages();
    started = false;
}

void ofVectorRenderer::forgetImages() {
    imageByHash.clear();
}

void ofVectorRenderer::setupGraphicDefaults() {
    if (through != nullptr) through->setupGraphicDefaults();
}

void ofVectorRenderer::viewport(int w, int h) {
    // The first call of every frame: the record starts afresh.
    record = ofVectorFrame();
    forgetImages();
    record.width = w;
    record.height = h;
    // A frame that is not cleared (auto-clear off) keeps what was drawn
    // before it, which a file of this frame cannot hold: it gets the
    // background colour under it, as the first frames had.
    record.hasBackground = true;
    std::memcpy(record.background, ofBgColorPtr(), sizeof(record.background));
    record.background[3] = 1.0f;
    started = true;
    missed = false;
    saidShader = false;
    saidBuffer = false;
    saidLit = false;
    frameWidth = w;
    frameHeight = h;
    if (through != nullptr) through->viewport(w, h);
}

void ofVectorRenderer::clear(const float* rgba) {
    if (buffersBegun > 0) {
        // A buffer's own clear.
        if (through != nullptr) through->clear(rgba);
        return;
    }
    // A clear covers everything drawn so far.
    record.shapes.clear();
    record.images.clear();
    forgetImages();
    record.hasBackground = true;
    std::memcpy(record.background, rgba, sizeof(record.background));
    record.background[3] = 1.0f;
    if (through != nullptr) through->clear(rgba);
}

void ofVectorRenderer::setupScreen(int w, int h) {
    frameWidth = w;
    frameHeight = h;
    matrices.setupScreen(w, h);
    if (through != nullptr) through->setupScreen(w, h);
}

void ofVectorRenderer::setColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    if (through != nullptr) through->setColor(r, g, b, a);
}

void ofVectorRenderer::setBlending(bool on) {
    blending = on;
    blendMode = on ? OF_BLENDMODE_ALPHA : OF_BLENDMODE_DISABLED;
    if (through != nullptr) through->setBlending(on);
}

void ofVectorRenderer::setLineWidth(float width) {
    lineWidth = width;
    if (through != nullptr) through->setLineWidth(width);
}

void ofVectorRenderer::drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (drawsThrough()) through->drawPrimitive(mode, xy, count, smooth);
    if (!recording()) return;
    recordPrimitive(mode, xy, count, smooth);
}

void ofVectorRenderer::drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (drawsThrough()) through->drawPrimitiveUnbatched(mode, xy, count, smooth);
    if (!recording()) return;
    recordPrimitive(mode, xy, count, smooth);
}

void ofVectorRenderer::flush() {
    placeHeldFaces();
    if (through != nullptr) through->flush();
}

void ofVectorRenderer::recordPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (count <= 0) return;
    if (mode == OF_PRIMITIVE_TRIANGLE_STRIP) {
        // As the separate triangles GL splits a strip into.
        std::vector<float> triangles;
        for (int i = 0; i + 3 <= count; i++) {
            for (int k : {i, i + 1 + (i % 2), i + 2 - (i % 2)}) {
                triangles.push_back(xy[2 * static_cast<std::size_t>(k)]);
                triangles.push_back(xy[2 * static_cast<std::size_t>(k) + 1]);
            }
        }
        recordPrimitive(OF_PRIMITIVE_TRIANGLES, triangles.data(), static_cast<int>(triangles.size() / 2), smooth);
        return;
    }
    const bool filled =
        mode == OF_PRIMITIVE_TRIANGLES || mode == OF_PRIMITIVE_TRIANGLE_FAN || mode == OF_PRIMITIVE_POINTS;
    ofVectorShape& shape = add(OF_VECTOR_PATH, filled);
    // Smoothed lines are blended whatever the blending switch says.
    if (smooth) shape.color[3] = color[3];
    if (mode == OF_PRIMITIVE_POINTS) {
        // Squares as wide as a line, a contour each: points do not scale.
        for (int i = 0; i < count; i++) {
            float wx = 0.0f;
            float wy = 0.0f;
            toWindow(xy[2 * static_cast<std::size_t>(i)], xy[2 * static_cast<std::size_t>(i) + 1], &wx, &wy);
            if (!std::isfinite(wx) || !std::isfinite(wy)) continue;  // GL draws no such point
            shape.starts.push_back(static_cast<int>(shape.xy.size() / 2));
            const float r = 0.5f * lineWidth;
            const float sq[8] = {wx - r, wy - r, wx + r, wy - r, wx + r, wy + r, wx - r, wy + r};
            shape.xy.insert(shape.xy.end(), sq, sq + 8);
        }
        if (shape.starts.empty()) record.shapes.pop_back();
        return;
    }
    int per = count;  // vertices per contour
    if (mode == OF_PRIMITIVE_LINES) per = 2;
    if (mode == OF_PRIMITIVE_TRIANGLES) per = 3;
    shape.closed = mode != OF_PRIMITIVE_LINES && mode != OF_PRIMITIVE_LINE_STRIP;
    for (int i = 0; i + per <= count; i += per) {
        const std::size_t from = shape.xy.size();
        bool finite = true;
        for (int k = i; k < i + per; k++) {
            addVertex(shape, xy[2 * static_cast<std::size_t>(k)], xy[2 * static_cast<std::size_t>(k) + 1]);
            finite = finite && std::isfinite(shape.xy[shape.xy.size() - 2]) && std::isfinite(shape.xy.back());
        }
        // A segment or triangle with a vertex that is not a number is not
        // drawn on screen: nor here. A strip, loop or fan with one goes whole.
        if (finite) {
            shape.starts.push_back(static_cast<int>(from / 2));
        } else {
            shape.xy.resize(from);
        }
    }
    if (shape.starts.empty()) record.shapes.pop_back();
}

void ofVectorRenderer::drawEllipse(float x, float y, float rx, float ry, ofPrimitiveMode mode, const float* corners,
                                   int count, bool smooth, bool ownDraw) {
    if (drawsThrough()) through->drawEllipse(x, y, rx, ry, mode, corners, count, smooth, ownDraw);
    if (!recording()) return;
    ofVectorShape& shape = add(OF_VECTOR_ELLIPSE, mode == OF_PRIMITIVE_TRIANGLE_FAN);
    if (smooth) shape.color[3] = color[3];
    // The matrices are affine in the plane z = 0: the unit circle's image is
    // the ellipse of the columns a (radius x) and b (radius y), whose axes and
    // radii are the singular vectors and values of [a b].
    float cx = 0.0f;
    float cy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    toWindow(x, y, &cx, &cy);
    toWindow(x + rx, y, &ax, &ay);
    toWindow(x, y + ry, &bx, &by);
    const double m00 = static_cast<double>(ax) - cx;
    const double m10 = static_cast<double>(ay) - cy;
    const double m01 = static_cast<double>(bx) - cx;
    const double m11 = static_cast<double>(by) - cy;
    const double e = 0.5 * (m00 + m11);
    const double f = 0.5 * (m00 - m11);
    const double g = 0.5 * (m10 + m01);
    const double h = 0.5 * (m10 - m01);
    const double q = std::sqrt(e * e + h * h);
    const double r = std::sqrt(f * f + g * g);
    const double phi = 0.5 * (std::atan2(h, e) + std::atan2(g, f));
    shape.cx = cx;
    shape.cy = cy;
    shape.rx = static_cast<float>(q + r);
    shape.ry = static_cast<float>(std::fabs(q - r));
    shape.angle = static_cast<float>(phi * 180.0 / 3.141592653589793);
    // A circle has no axis: keep its numbers plain. The radii come from float
    // differences of window positions, good to about a ten-thousandth of a
    // pixel, so closer than a thousandth is a circle.
    if (std::fabs(shape.rx - shape.ry) <= 1e-3f + 1e-4f * shape.rx) {
        shape.ry = shape.rx;
        shape.angle = 0.0f;
    }
}

void ofVectorRenderer::fillPolygon(const double* xyz, int count, int windingMode) {
    if (drawsThrough()) through->fillPolygon(xyz, count, windingMode);
    if (!recording()) return;
    if (count < 3) return;
    ofVectorShape& shape = add(OF_VECTOR_PATH, true);
    if (windingMode == OF_POLY_WINDING_ODD || windingMode == OF_POLY_WINDING_NONZERO) {
        // Both files know these two rules: the outline goes as drawn.
        shape.evenOdd = windingMode == OF_POLY_WINDING_ODD;
        shape.starts.push_back(0);
        for (int i = 0; i < count; i++) {
            addVertex(shape, static_cast<float>(xyz[3 * static_cast<std::size_t>(i)]),
                      static_cast<float>(xyz[3 * static_cast<std::size_t>(i) + 1]));
        }
        return;
    }
    Boundary b;
    traceBoundary(xyz, count, windingMode, b);
    for (std::size_t k = 0; k < b.starts.size(); k++) {
        const int end = k + 1 < b.starts.size() ? b.starts[k + 1] : static_cast<int>(b.xy.size() / 2);
        shape.starts.push_back(static_cast<int>(shape.xy.size() / 2));
        for (int i = b.starts[k]; i < end; i++) {
            addVertex(shape, static_cast<float>(b.xy[2 * static_cast<std::size_t>(i)]),
                      static_cast<float>(b.xy[2 * static_cast<std::size_t>(i) + 1]));
        }
    }
    if (shape.starts.empty()) record.shapes.pop_back();
}

void ofVectorRenderer::drawBitmapString(const char* text, float x, float y) {
    if (drawsThrough()) through->drawBitmapString(text, x, y);
    if (!recording()) return;
    if (text == nullptr || *text == '\0') return;
    const FreeglutBitmapFont& font = fgFontFixed8x13;
    // The baseline's start on the pixel grid, as the GL renderer rounds it:
    // GL's window y grows upward from the bottom row.
    float wx = 0.0f;
    float wy = 0.0f;
    toWindow(x, y, &wx, &wy);
    const long glX = std::lround(static_cast<double>(wx));
    const long glY = std::lround(static_cast<double>(frameHeight) - static_cast<double>(wy));

    // Each run of set pixels in a glyph row becomes a rectangle of one path.
    ofVectorShape& shape = add(OF_VECTOR_PATH, true);
    const auto originX = static_cast<long>(std::floor(static_cast<double>(-font.xorig)));
    const auto originY = static_cast<long>(std::floor(static_cast<double>(-font.yorig)));
    long penX = glX;
    long penY = glY;
    for (const char* p = text; *p != '\0'; p++) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            penX = glX;
            penY -= font.height;
            continue;
        }
        const unsigned char* glyph = font.characters[c];
        const int advance = glyph[0];
        for (int row = 0; row < font.height; row++) {
            const unsigned char bits = glyph[1 + row];
            int col = 0;
            while (col < 8) {
                if ((bits & (0x80 >> col)) == 0) {
                    col++;
                    continue;
                }
                int end = col;
                while (end < 8 && (bits & (0x80 >> end)) != 0) end++;
                const auto left = static_cast<float>(penX + originX + col);
                const auto right = static_cast<float>(penX + originX + end);
                // Row `row` from the bottom covers GL rows y .. y + 1.
                const long glRow = penY + originY + row;
                const auto top = static_cast<float>(static_cast<long>(frameHeight) - glRow - 1);
                shape.starts.push_back(static_cast<int>(shape.xy.size() / 2));
                const float rect[8] = {left, top, right, top, right, top + 1.0f, left, top + 1.0f};
                shape.xy.insert(shape.xy.end(), rect, rect + 8);
                col = end;
            }
        }
        penX += advance;
    }
    if (shape.starts.empty()) record.shapes.pop_back();
}

void ofVectorRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y,
                                 float dw, float dh) {
    if (drawsThrough()) through->drawImage(slot, rgba, w, h, x, y, dw, dh);
    if (recording()) recordImage(rgba, w, h, x, y, dw, dh);
}

void ofVectorRenderer::recordImage(const unsigned char* rgba, int w, int h, float x, float y, float dw, float dh) {
    if (w <= 0 || h <= 0 || rgba == nullptr) return;
    // The texture is modulated by the colour; without blending its alpha
    // does not show.
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    pixels.resize(n * 4);
    const bool white = color[0] == 1.0f && color[1] == 1.0f && color[2] == 1.0f && (color[3] == 1.0f || !blending);
    if (white) {
        // White tints nothing: the bytes the products below give, faster.
        std::memcpy(pixels.data(), rgba, n * 4);
        if (!blending)
            for (std::size_t i = 0; i < n; i++) pixels[4 * i + 3] = 255;
    } else {
        for (std::size_t i = 0; i < n; i++) {
            for (int c = 0; c < 3; c++) {
                const float v = static_cast<float>(rgba[4 * i + c]) * color[c];
                pixels[4 * i + c] = static_cast<unsigned char>(std::lround(static_cast<double>(v)));
            }
            const float a = blending ? static_cast<float>(rgba[4 * i + 3]) * color[3] : 255.0f;
            pixels[4 * i + 3] = static_cast<unsigned char>(std::lround(static_cast<double>(a)));
        }
    }
    const int image = keepImage(w, h);
    ofVectorShape& shape = add(OF_VECTOR_IMAGE, true);
    shape.image = image;
    shape.width = w;
    shape.height = h;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x3 = 0.0f;
    float y3 = 0.0f;
    toWindow(x, y, &x0, &y0);
    toWindow(x + dw, y, &x1, &y1);
    toWindow(x, y + dh, &x3, &y3);
    shape.matrix[0] = (x1 - x0) / static_cast<float>(w);
    shape.matrix[1] = (y1 - y0) / static_cast<float>(w);
    shape.matrix[2] = (x3 - x0) / static_cast<float>(h);
    shape.matrix[3] = (y3 - y0) / static_cast<float>(h);
    shape.matrix[4] = x0;
    shape.matrix[5] = y0;
}

void ofVectorRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                                  const float* uv, int quadCount) {
    if (drawsThrough()) through->drawGlyphs(atlas, coverage, w, h, xy, uv, quadCount);
    if (!recording()) return;
    if (coverage == nullptr || w <= 0 || h <= 0) return;
    // Each glyph is the image of its part of the atlas: the colour, with the
    // coverage as alpha (glyphs are blended whatever the switch says).
    for (int q = 0; q < quadCount; q++) {
        const float* corner = xy + static_cast<std::size_t>(q) * 8;
        const float* tex = uv + static_cast<std::size_t>(q) * 8;
        const int u0 = static_cast<int>(std::lround(static_cast<double>(tex[0]) * w));
        const int v0 = static_cast<int>(std::lround(static_cast<double>(tex[1]) * h));
        const int u1 = static_cast<int>(std::lround(static_cast<double>(tex[4]) * w));
        const int v1 = static_cast<int>(std::lround(static_cast<double>(tex[5]) * h));
        const int gw = u1 - u0;
        const int gh = v1 - v0;
        if (gw <= 0 || gh <= 0 || u0 < 0 || v0 < 0 || u1 > w || v1 > h) continue;
        pixels.resize(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh) * 4);
        for (int y = 0; y < gh; y++) {
            for (int x = 0; x < gw; x++) {
                const unsigned char c = coverage[static_cast<std::size_t>(v0 + y) * static_cast<std::size_t>(w) +
                                                 static_cast<std::size_t>(u0 + x)];
                unsigned char* p =
                    &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(gw) + static_cast<std::size_t>(x)) *
                            4];
                for (int k = 0; k < 3; k++)
                    p[k] = static_cast<unsigned char>(std::lround(static_cast<double>(color[k]) * 255.0));
                p[3] = static_cast<unsigned char>(std::lround(static_cast<double>(c) * static_cast<double>(color[3])));
            }
        }
        const int image = keepImage(gw, gh);
        ofVectorShape& shape = add(OF_VECTOR_IMAGE, true);
        shape.color[3] = color[3];
        shape.image = image;
        shape.width = gw;
        shape.height = gh;
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        float x3 = 0.0f;
        float y3 = 0.0f;
        toWindow(corner[0], corner[1], &x0, &y0);
        toWindow(corner[2], corner[3], &x1, &y1);
        toWindow(corner[6], corner[7], &x3, &y3);
        shape.matrix[0] = (x1 - x0) / static_cast<float>(gw);
        shape.matrix[1] = (y1 - y0) / static_cast<float>(gw);
        shape.matrix[2] = (x3 - x0) / static_cast<float>(gh);
        shape.matrix[3] = (y3 - y0) / static_cast<float>(gh);
        shape.matrix[4] = x0;
        shape.matrix[5] = y0;
    }
}

void ofVectorRenderer::releaseImage(ofTextureSlot& slot) {
    if (through != nullptr) {
        through->releaseImage(slot);
    } else {
        slot = ofTextureSlot();
    }
}

void ofVectorRenderer::pushMatrix() {
    matrices.pushMatrix();
    if (through != nullptr) through->pushMatrix();
}

void ofVectorRenderer::popMatrix() {
    matrices.popMatrix();
    if (through != nullptr) through->popMatrix();
}

void ofVectorRenderer::translate(float x, float y, float z) {
    matrices.translate(x, y, z);
    if (through != nullptr) through->translate(x, y, z);
}

void ofVectorRenderer::rotate(float degrees, float x, float y, float z) {
    matrices.rotate(degrees, x, y, z);
    if (through != nullptr) through->rotate(degrees, x, y, z);
}

void ofVectorRenderer::scale(float x, float y, float z) {
    matrices.scale(x, y, z);
    if (through != nullptr) through->scale(x, y, z);
}

void ofVectorRenderer::loadIdentityMatrix() {
    matrices.loadIdentity();
    if (through != nullptr) through->loadIdentityMatrix();
}

void ofVectorRenderer::loadMatrix(const float* values) {
    matrices.loadMatrix(values);
    if (through != nullptr) through->loadMatrix(values);
}

void ofVectorRenderer::readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) {
    if (!drawsThrough()) missed = true;
    if (through != nullptr) {
        through->readPixels(x, y, w, h, frameW, frameH, dst);
    } else if (w > 0 && h > 0 && dst != nullptr) {
        std::memset(dst, 0, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    }
}

void ofVectorRenderer::toWindow(float x, float y, float* wx, float* wy) const {
    matrices.toWindow(x, y, frameWidth, frameHeight, wx, wy);
}

ofVectorShape& ofVectorRenderer::add(ofVectorShapeKind kind, bool filled) {
    // Anything else drawn lands over the 3D faces held so far.
    placeHeldFaces();
    record.shapes.emplace_back();
    ofVectorShape& shape = record.shapes.back();
    shape.kind = kind;
    shape.filled = filled;
    std::memcpy(shape.color, color, sizeof(shape.color));
    if (!blending) shape.color[3] = 1.0f;
    shape.lineWidth = lineWidth;
    return shape;
}

int ofVectorRenderer::keepImage(int w, int h) {
    // FNV-1a over the pixels and the size; equal hashes are compared whole.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(w));
    mix(static_cast<std::uint64_t>(h));
    const std::size_t bytes = pixels.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, &pixels[i], 8);
        mix(word);
    }
    for (; i < bytes; i++) mix(pixels[i]);
    const auto same = imageByHash.equal_range(hash);
    for (auto it = same.first; it != same.second; ++it) {
        const ofVectorImage& kept = record.images[static_cast<std::size_t>(it->second)];
        if (kept.width == w && kept.height == h && kept.rgba == pixels) return it->second;
    }
    const int index = static_cast<int>(record.images.size());
    record.images.emplace_back();
    ofVectorImage& image = record.images.back();
    image.width = w;
    image.height = h;
    image.rgba.swap(pixels);
    imageByHash.emplace(hash, index);
    return index;
}

void ofVectorRenderer::addVertex(ofVectorShape& shape, float x, float y) const {
    float wx = 0.0f;
    float wy = 0.0f;
    toWindow(x, y, &wx, &wy);
    shape.xy.push_back(wx);
    shape.xy.push_back(wy);
}

void ofVectorRenderer::setBlendMode(ofBlendMode mode) {
    // Recorded shapes blend as alpha blending does, or not at all.
    blending = mode != OF_BLENDMODE_DISABLED;
    blendMode = mode;
    if (through != nullptr) through->setBlendMode(mode);
}

bool ofVectorRenderer::buildShader(ofShaderSlot& slot, const char* vertSrc, const char* fragSrc, const char* vertOrigin,
                                   const char* fragOrigin, std::string* error) {
    if (through == nullptr) return ofBaseRenderer::buildShader(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
    return through->buildShader(slot, vertSrc, fragSrc, vertOrigin, fragOrigin, error);
}

void ofVectorRenderer::releaseShader(ofShaderSlot& slot) {
    if (through != nullptr) through->releaseShader(slot);
}

void ofVectorRenderer::useShader(const ofShaderSlot* slot) {
    if (through == nullptr) return;
    through->useShader(slot);
    const bool on = slot != nullptr && slot->program != 0;
    if (shading && !on && buffersBegun == 0) {
        recordFrameImage(saidShader, "vector file: a shader's output goes in as an image of the %dx%d frame\n");
    }
    shading = on;
}

void ofVectorRenderer::recordFrameImage(bool& said, const char* line) {
    // The frame as GL has it now: every shape before is in the pixels, under
    // the image, and goes.
    const int w = frameWidth;
    const int h = frameHeight;
    if (w <= 0 || h <= 0) return;
    if (!drawsThrough()) {
        // GL has not drawn this frame: nothing to read.
        missed = true;
        return;
    }
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    through->readPixels(0, 0, w, h, w, h, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!said) {
        std::fprintf(stderr, line, w, h);
        said = true;
    }
    record.shapes.clear();
    const int image = keepImage(w, h);
    ofVectorShape& shape = add(OF_VECTOR_IMAGE, true);
    shape.image = image;
    shape.width = w;
    shape.height = h;
    shape.matrix[0] = 1.0f;
    shape.matrix[1] = 0.0f;
    shape.matrix[2] = 0.0f;
    shape.matrix[3] = 1.0f;
    shape.matrix[4] = 0.0f;
    shape.matrix[5] = 0.0f;
}

void ofVectorRenderer::setUniformf(const char* name, const float* values, int n) {
    if (through != nullptr) through->setUniformf(name, values, n);
}

void ofVectorRenderer::setUniformi(const char* name, int value) {
    if (through != nullptr) through->setUniformi(name, value);
}

void ofVectorRenderer::setUniformMatrix4(const char* name, const float* m) {
    if (through != nullptr) through->setUniformMatrix4(name, m);
}

void ofVectorRenderer::setUniformImage(const char* name, ofTextureSlot& slot, const unsigned char* rgba, int w, int h,
                                       int unit) {
    if (through != nullptr) through->setUniformImage(name, slot, rgba, w, h, unit);
}

void ofVectorRenderer::setUniformBuffer(const char* name, const ofFramebufferSlot& slot, int unit) {
    if (through != nullptr) through->setUniformBuffer(name, slot, unit);
}

bool ofVectorRenderer::allocateBuffer(ofFramebufferSlot& slot, const ofFboSettings& settings) {
    if (through == nullptr) return ofBaseRenderer::allocateBuffer(slot, settings);
    return through->allocateBuffer(slot, settings);
}

void ofVectorRenderer::releaseBuffer(ofFramebufferSlot& slot) {
    if (through != nullptr) through->releaseBuffer(slot);
}

void ofVectorRenderer::beginBuffer(ofFramebufferSlot& slot) {
    if (through == nullptr || slot.framebuffer == 0) return;
    through->beginBuffer(slot);
    buffersBegun++;
}

void ofVectorRenderer::endBuffer(ofFramebufferSlot& slot) {
    if (through == nullptr || slot.framebuffer == 0 || buffersBegun == 0) return;
    through->endBuffer(slot);
    buffersBegun--;
}

void ofVectorRenderer::drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) {
    if (through == nullptr || slot.framebuffer == 0) return;
    if (drawsThrough()) through->drawBuffer(slot, x, y, w, h);
    if (!recording()) return;
    if (blendMode != OF_BLENDMODE_DISABLED && blendMode != OF_BLENDMODE_ALPHA) {
        // Added, multiplied...: only the frame's pixels show the result.
        recordFrameImage(saidBuffer,
                         "vector file: an offscreen buffer blended in goes in as an image of the %dx%d frame\n");
        return;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(slot.width) * static_cast<std::size_t>(slot.height) * 4);
    through->readBuffer(slot, pixels.data());
    if (!saidBuffer) {
        std::fprintf(stderr, "vector file: an offscreen buffer goes in as an image of its %dx%d pixels\n", slot.width,
                     slot.height);
        saidBuffer = true;
    }
    recordImage(pixels.data(), slot.width, slot.height, x, y, w, h);
}

void ofVectorRenderer::readBuffer(const ofFramebufferSlot& slot, unsigned char* dst) {
    if (through != nullptr) through->readBuffer(slot, dst);
}
