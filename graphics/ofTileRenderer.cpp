// The tile renderer: shapes placed in the tile's window pixels on the CPU
// (lines and points wider than the back-end's limit as quads), images, text
// and meshes through the back-end's frame with the viewport moved or the
// projection narrowed to the tile; every other call goes straight through.
#include "graphics/ofTileRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The rasteriser's subpixel grid (8 bits in Mesa and most GPUs). A vertex on
// it stays on it through the exact steps below, whatever a rasteriser with
// fewer bits then rounds it to.
constexpr double kSubpixels = 256.0;

// The smallest power of two of n or more, or n itself past the limit.
int powerOfTwoCovering(int n, int limit) {
    int p = 1;
    while (p < n && p <= limit / 2) p *= 2;
    return p >= n ? p : n;
}

}  // namespace

ofTileRenderer::ofTileRenderer(ofBaseRenderer& renderer) : through(renderer) {
    // Room for the largest shapes of a usual frame from the start.
    constexpr std::size_t kVertices = 8192;
    tileXY.resize(2 * kVertices);
    quadXY.resize(12 * kVertices / 4);
}

void ofTileRenderer::setTile(int pw, int ph, int scaleBy, int x, int y, int w, int h, int framebufferH,
                             bool projection) {
    pictureW = pw;
    pictureH = ph;
    pictureScale = scaleBy;
    tileX = x;
    tileY = y;
    tileW = w;
    tileH = h;
    fbH = framebufferH;
    byProjection = projection;
    if (!limitsRead) {
        limits = through.getRasterLimits();
        limitsRead = true;
    }
    // The tile's origin in the picture, y up: the framebuffer's bottom row is
    // the picture's row pictureH - tileY - fbH from the bottom.
    const int originX = tileX;
    const int originY = pictureH - tileY - fbH;
    // Shapes go through a viewport 2^k wide: a projection of 2 / 2^k and a
    // viewport scale of 2^k / 2 multiply by powers of two, and the sums are
    // of values on the subpixel grid well within float's 24 bits: all exact.
    // Where GL's viewport reaches, it spans the whole picture, so that a
    // shape is clipped (a wide line cut square, a point dropped by its
    // centre) where it is in one pass. Beyond, it spans the tile and a margin
    // wider than any line or point, so that the cuts fall outside the tile.
    if (byProjection) {
        pixelsX = -kMargin;
        pixelsY = -kMargin;
        pixelsW = powerOfTwoCovering(tileW + 2 * kMargin, limits.viewport[0]);
        pixelsH = powerOfTwoCovering(fbH + 2 * kMargin, limits.viewport[1]);
    } else {
        pixelsX = -originX;
        pixelsY = -originY;
        pixelsW = powerOfTwoCovering(pictureW, limits.viewport[0]);
        pixelsH = powerOfTwoCovering(pictureH, limits.viewport[1]);
    }
    // A vertex is handed over in the viewport's own pixels.
    shiftX = originX + pixelsX;
    shiftY = originY + pixelsY;
}

void ofTileRenderer::setupGraphicDefaults() {
    leaveTilePixels();
    through.setupGraphicDefaults();
}

void ofTileRenderer::viewport(int w, int h) {
    leaveTilePixels();
    through.viewport(w, h);
    frameWidth = w;
    frameHeight = h;
    tileViewport();
    // Lines keep their width in the sketch's pixels.
    through.setLineWidth(lineWidth * static_cast<float>(pictureScale));
}

void ofTileRenderer::tileViewport() {
    // The back-end's own transform, for images, text and meshes: the
    // picture's top row tileY lands on the framebuffer's top row fbH - 1 (GL
    // counts rows from the bottom). GL adds the whole-pixel offset inside one
    // float rounding of its viewport transform, so a vertex may still snap to
    // another subpixel than in one pass: shapes are placed on the CPU instead.
    if (byProjection) {
        through.setViewportRect(0, fbH - tileH, tileW, tileH);
    } else {
        through.setViewportRect(-tileX, fbH - pictureH + tileY, pictureW, pictureH);
    }
}

void ofTileRenderer::setupScreen(int w, int h) {
    leaveTilePixels();
    through.setupScreen(w, h);
    matrices.setupScreen(w, h);
    frameWidth = w;
    frameHeight = h;
    if (byProjection) narrowToTile();
}

void ofTileRenderer::narrowToTile() {
    // Clip space narrowed to the tile: x' = sx x + tx w, y' likewise, so the
    // tile's part of the picture fills the viewport.
    const double sx = static_cast<double>(pictureW) / tileW;
    const double sy = static_cast<double>(pictureH) / tileH;
    const double bottom = static_cast<double>(pictureH - tileY - tileH);  // the tile's lowest row, from the bottom
    const double tx = (static_cast<double>(pictureW) - 2.0 * tileX - tileW) / tileW;
    const double ty = (static_cast<double>(pictureH) - 2.0 * bottom - tileH) / tileH;
    through.narrowProjection(sx, sy, tx, ty);
}

void ofTileRenderer::loadProjectionMatrix(const float* values) {
    leaveTilePixels();
    through.loadProjectionMatrix(values);
    matrices.loadProjection(values);
    if (byProjection) narrowToTile();
}

void ofTileRenderer::drawMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style, ofBufferSlot* slot) {
    if (placeMesh(mesh, style)) {
        // Placed afresh each draw: the back-end keeps no copy of these.
        ofMeshArrays placed = mesh;
        placed.xyz = tileMesh.data();
        enterTilePixels();
        through.drawMesh(placed, style, nullptr);
        return;
    }
    leaveTilePixels();
    through.drawMesh(mesh, style, slot);
}

bool ofTileRenderer::placeMesh(const ofMeshArrays& mesh, ofMeshDrawStyle style) {
    if (buffersBegun > 0 || shading || lit || mesh.vertexCount <= 0 || mesh.xyz == nullptr) return false;
    const std::size_t n = static_cast<std::size_t>(mesh.vertexCount);
    if (tileMesh.size() < 3 * n) tileMesh.resize(3 * n);
    // A point takes its vertex's colour alone: nothing is interpolated.
    const bool points = style == OF_MESH_POINTS || mesh.mode == OF_PRIMITIVE_POINTS;
    const bool interpolated = !points && (mesh.rgba != nullptr || mesh.uv != nullptr);
    double c[16];
    toPicture(c);
    double firstW = 0.0;
    for (std::size_t i = 0; i < n; i++) {
        const double x = mesh.xyz[3 * i];
        const double y = mesh.xyz[3 * i + 1];
        const double z = mesh.xyz[3 * i + 2];
        const double cx = c[0] * x + c[4] * y + c[8] * z + c[12];
        const double cy = c[1] * x + c[5] * y + c[9] * z + c[13];
        const double cz = c[2] * x + c[6] * y + c[10] * z + c[14];
        const double cw = c[3] * x + c[7] * y + c[11] * z + c[15];
        if (i == 0) firstW = cw;
        // GL interpolates colours and texture coordinates over w: in window
        // pixels (w = 1) they would come out otherwise.
        if (interpolated && cw != firstW) return false;
        if (!(cw > 0.0) || !(std::fabs(cz) <= cw)) return false;
        const double sx = std::nearbyint((cx / cw + 1.0) * 0.5 * static_cast<double>(pictureW) * kSubpixels);
        const double sy = std::nearbyint((cy / cw + 1.0) * 0.5 * static_cast<double>(pictureH) * kSubpixels);
        if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
        tileMesh[3 * i] = static_cast<float>((sx - static_cast<double>(shiftX) * kSubpixels) / kSubpixels);
        tileMesh[3 * i + 1] = static_cast<float>((sy - static_cast<double>(shiftY) * kSubpixels) / kSubpixels);
        // The window pixels' projection takes depth as -z to clip space.
        tileMesh[3 * i + 2] = static_cast<float>(-cz / cw);
    }
    return true;
}

void ofTileRenderer::setLight(int index, const ofLightParams* light) {
    // The back-end takes the light's position through the sketch's model-view.
    leaveTilePixels();
    through.setLight(index, light);
}

void ofTileRenderer::setLineWidth(float width) {
    lineWidth = width;
    through.setLineWidth(width * static_cast<float>(buffersBegun > 0 ? 1 : pictureScale));
}

void ofTileRenderer::beginBuffer(ofFramebufferSlot& slot) {
    leaveTilePixels();
    through.beginBuffer(slot);
    if (slot.framebuffer == 0) return;
    buffersBegun++;
    through.setLineWidth(lineWidth);
}

void ofTileRenderer::endBuffer(ofFramebufferSlot& slot) {
    leaveTilePixels();
    through.endBuffer(slot);
    if (slot.framebuffer == 0 || buffersBegun == 0) return;
    buffersBegun--;
    if (buffersBegun == 0) through.setLineWidth(lineWidth * static_cast<float>(pictureScale));
}

void ofTileRenderer::drawBuffer(ofFramebufferSlot& slot, float x, float y, float w, float h) {
    leaveTilePixels();
    through.drawBuffer(slot, x, y, w, h);
}

void ofTileRenderer::pushMatrix() {
    leaveTilePixels();
    matrices.pushMatrix();
    through.pushMatrix();
}

void ofTileRenderer::popMatrix() {
    leaveTilePixels();
    matrices.popMatrix();
    through.popMatrix();
}

void ofTileRenderer::translate(float x, float y, float z) {
    leaveTilePixels();
    matrices.translate(x, y, z);
    through.translate(x, y, z);
}

void ofTileRenderer::rotate(float degrees, float x, float y, float z) {
    leaveTilePixels();
    matrices.rotate(degrees, x, y, z);
    through.rotate(degrees, x, y, z);
}

void ofTileRenderer::scale(float x, float y, float z) {
    leaveTilePixels();
    matrices.scale(x, y, z);
    through.scale(x, y, z);
}

void ofTileRenderer::loadIdentityMatrix() {
    leaveTilePixels();
    matrices.loadIdentity();
    through.loadIdentityMatrix();
}

void ofTileRenderer::loadMatrix(const float* values) {
    leaveTilePixels();
    matrices.loadMatrix(values);
    through.loadMatrix(values);
}

void ofTileRenderer::toPicture(double* c) const {
    const float* p = matrices.get(OF_MATRIX_PROJECTION).m;
    const float* v = matrices.get(OF_MATRIX_MODELVIEW).m;
    for (int col = 0; col < 4; col++) {
        for (int row = 0; row < 4; row++) {
            double sum = 0.0;
            for (int k = 0; k < 4; k++) {
                sum += static_cast<double>(p[k * 4 + row]) * static_cast<double>(v[col * 4 + k]);
            }
            c[col * 4 + row] = sum;
        }
    }
}

bool ofTileRenderer::placeVertex(const double* c, double x, double y, float* out) const {
    const double cx = c[0] * x + c[4] * y + c[12];
    const double cy = c[1] * x + c[5] * y + c[13];
    const double cz = c[2] * x + c[6] * y + c[14];
    const double cw = c[3] * x + c[7] * y + c[15];
    if (!(cw > 0.0) || !(std::fabs(cz) <= cw)) return false;
    // Snapped in the whole picture's subpixels, then shifted by whole
    // pixels: the same subpixel whichever tile draws it.
    const double sx = std::nearbyint((cx / cw + 1.0) * 0.5 * static_cast<double>(pictureW) * kSubpixels);
    const double sy = std::nearbyint((cy / cw + 1.0) * 0.5 * static_cast<double>(pictureH) * kSubpixels);
    if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
    out[0] = static_cast<float>((sx - static_cast<double>(shiftX) * kSubpixels) / kSubpixels);
    out[1] = static_cast<float>((sy - static_cast<double>(shiftY) * kSubpixels) / kSubpixels);
    return true;
}

bool ofTileRenderer::placeInTile(const float* xy, int count) {
    if (buffersBegun > 0 || shading) return false;  // drawn through the back-end's own transform
    if (count <= 0) return false;
    const std::size_t need = 2 * static_cast<std::size_t>(count);
    if (tileXY.size() < need) tileXY.resize(need);
    double c[16];
    toPicture(c);
    for (int i = 0; i < count; i++) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        if (!placeVertex(c, xy[at], xy[at + 1], &tileXY[at])) return false;
    }
    enterTilePixels();
    return true;
}

void ofTileRenderer::enterTilePixels() {
    if (inTilePixels) return;
    const float ortho[16] = {2.0f / static_cast<float>(pixelsW),
                             0.0f,
                             0.0f,
                             0.0f,
                             0.0f,
                             2.0f / static_cast<float>(pixelsH),
                             0.0f,
                             0.0f,
                             0.0f,
                             0.0f,
                             -1.0f,
                             0.0f,
                             -1.0f,
                             -1.0f,
                             0.0f,
                             1.0f};
    through.beginWindowPixels(pixelsX, pixelsY, pixelsW, pixelsH, ortho);
    inTilePixels = true;
}

void ofTileRenderer::leaveTilePixels() {
    if (!inTilePixels) return;
    through.endWindowPixels();
    inTilePixels = false;
}

namespace {

bool isLine(ofPrimitiveMode mode) {
    return mode == OF_PRIMITIVE_LINES || mode == OF_PRIMITIVE_LINE_STRIP || mode == OF_PRIMITIVE_LINE_LOOP;
}

}  // namespace

bool ofTileRenderer::widerThanDrawn(ofPrimitiveMode mode, bool smooth) const {
    const float width = lineWidth * static_cast<float>(pictureScale);
    if (mode == OF_PRIMITIVE_POINTS) return width > limits.point;
    return isLine(mode) && width > (smooth ? limits.smoothLine : limits.aliasedLine);
}

void ofTileRenderer::drawAsQuads(ofPrimitiveMode mode, int count, bool smooth) {
    // Half the width on the subpixel grid: every corner is then on it, the
    // same in every tile, as the ends are.
    const double width = static_cast<double>(lineWidth) * pictureScale;
    const double half = std::nearbyint(0.5 * width * kSubpixels) / kSubpixels;
    if (mode == OF_PRIMITIVE_POINTS) {
        // Points are squares about their vertex (the smoothing switch
        // smooths lines alone).
        const std::size_t need = 12 * static_cast<std::size_t>(count);
        if (quadXY.size() < need) quadXY.resize(need);
        for (int i = 0; i < count; i++) {
            const double x = tileXY[2 * static_cast<std::size_t>(i)];
            const double y = tileXY[2 * static_cast<std::size_t>(i) + 1];
            const auto l = static_cast<float>(x - half);
            const auto r = static_cast<float>(x + half);
            const auto b = static_cast<float>(y - half);
            const auto t = static_cast<float>(y + half);
            const float quad[12] = {l, b, r, b, r, t, l, b, r, t, l, t};
            std::copy(quad, quad + 12, &quadXY[12 * static_cast<std::size_t>(i)]);
        }
        through.drawPrimitive(OF_PRIMITIVE_TRIANGLES, quadXY.data(), 6 * count, smooth);
        return;
    }
    // GL draws each segment of a strip or loop as a line of its own.
    int segments = mode == OF_PRIMITIVE_LINES ? count / 2 : count - 1;
    if (mode == OF_PRIMITIVE_LINE_LOOP && count > 2) segments++;
    if (segments <= 0) return;
    const std::size_t need = 12 * static_cast<std::size_t>(segments);
    if (quadXY.size() < need) quadXY.resize(need);
    int drawn = 0;
    for (int k = 0; k < segments; k++) {
        const int from = mode == OF_PRIMITIVE_LINES ? 2 * k : k;
        const int to = mode == OF_PRIMITIVE_LINES ? 2 * k + 1 : (k + 1) % count;
        const double ax = tileXY[2 * static_cast<std::size_t>(from)];
        const double ay = tileXY[2 * static_cast<std::size_t>(from) + 1];
        const double bx = tileXY[2 * static_cast<std::size_t>(to)];
        const double by = tileXY[2 * static_cast<std::size_t>(to) + 1];
        const double dx = bx - ax;
        const double dy = by - ay;
        double ox = 0.0;
        double oy = 0.0;
        if (smooth) {
            const double length = std::sqrt(dx * dx + dy * dy);
            if (!(length > 0.0)) continue;
            ox = std::nearbyint(-dy / length * half * kSubpixels) / kSubpixels;
            oy = std::nearbyint(dx / length * half * kSubpixels) / kSubpixels;
        } else if (std::fabs(dx) >= std::fabs(dy)) {
            oy = half;  // x-major: widened up and down
        } else {
            ox = half;
        }
        const float quad[12] = {static_cast<float>(ax + ox), static_cast<float>(ay + oy), static_cast<float>(bx + ox),
                                static_cast<float>(by + oy), static_cast<float>(bx - ox), static_cast<float>(by - oy),
                                static_cast<float>(ax + ox), static_cast<float>(ay + oy), static_cast<float>(bx - ox),
                                static_cast<float>(by - oy), static_cast<float>(ax - ox), static_cast<float>(ay - oy)};
        std::copy(quad, quad + 12, &quadXY[12 * static_cast<std::size_t>(drawn)]);
        drawn++;
    }
    if (drawn > 0) through.drawPrimitive(OF_PRIMITIVE_TRIANGLES, quadXY.data(), 6 * drawn, smooth);
}

void ofTileRenderer::drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (placeInTile(xy, count)) {
        if (widerThanDrawn(mode, smooth)) {
            drawAsQuads(mode, count, smooth);
            return;
        }
        through.drawPrimitive(mode, tileXY.data(), count, smooth);
        return;
    }
    leaveTilePixels();
    through.drawPrimitive(mode, xy, count, smooth);
}

void ofTileRenderer::drawPrimitiveUnbatched(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    if (placeInTile(xy, count)) {
        if (widerThanDrawn(mode, smooth)) {
            drawAsQuads(mode, count, smooth);
            return;
        }
        through.drawPrimitiveUnbatched(mode, tileXY.data(), count, smooth);
        return;
    }
    leaveTilePixels();
    through.drawPrimitiveUnbatched(mode, xy, count, smooth);
}

void ofTileRenderer::drawEllipse(float x, float y, float rx, float ry, ofPrimitiveMode mode, const float* corners,
                                 int count, bool smooth, bool ownDraw) {
    if (!placeInTile(corners, count)) {
        leaveTilePixels();
        through.drawEllipse(x, y, rx, ry, mode, corners, count, smooth, ownDraw);
        return;
    }
    if (widerThanDrawn(mode, smooth)) {
        drawAsQuads(mode, count, smooth);
    } else if (ownDraw) {
        through.drawPrimitiveUnbatched(mode, tileXY.data(), count, smooth);
    } else {
        through.drawPrimitive(mode, tileXY.data(), count, smooth);
    }
}

void ofTileRenderer::fillPolygon(const double* xyz, int count, int windingMode) {
    const std::size_t n = static_cast<std::size_t>(count > 0 ? count : 0);
    if (tileXYZ.size() < 3 * n) tileXYZ.resize(3 * n);
    double c[16];
    toPicture(c);
    // The tessellator counts windings about +z: where the mapping to the
    // tile's pixels mirrors the plane (the sketch's y grows downward, the
    // window's upward), the outline goes the other way round to keep them.
    const double turn = c[0] * (c[5] * c[15] - c[13] * c[7]) - c[4] * (c[1] * c[15] - c[13] * c[3]) +
                        c[12] * (c[1] * c[7] - c[5] * c[3]);
    bool placed = count > 0 && buffersBegun == 0 && !shading;
    for (std::size_t i = 0; i < n && placed; i++) {
        const std::size_t from = turn < 0.0 ? n - 1 - i : i;
        float at[2] = {0.0f, 0.0f};
        placed = placeVertex(c, xyz[3 * from], xyz[3 * from + 1], at);
        tileXYZ[3 * i] = at[0];
        tileXYZ[3 * i + 1] = at[1];
        tileXYZ[3 * i + 2] = 0.0;
    }
    if (!placed) {
        leaveTilePixels();
        through.fillPolygon(xyz, count, windingMode);
        return;
    }
    enterTilePixels();
    through.fillPolygon(tileXYZ.data(), count, windingMode);
}

void ofTileRenderer::flush() {
    leaveTilePixels();
    through.flush();
}

void ofTileRenderer::drawBitmapString(const char* text, float x, float y) {
    leaveTilePixels();
    through.drawBitmapString(text, x, y);
}

void ofTileRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                               float dh) {
    leaveTilePixels();
    through.drawImage(slot, rgba, w, h, x, y, dw, dh);
}

void ofTileRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                                const float* uv, int quadCount) {
    leaveTilePixels();
    through.drawGlyphs(atlas, coverage, w, h, xy, uv, quadCount);
}
