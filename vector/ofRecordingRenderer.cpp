// The recording renderer: each call becomes an item with its vertices taken
// through the CPU matrices and the viewport to window pixels.
#include "vector/ofRecordingRenderer.h"

#include <cstddef>
#include <cstring>

// Drawing calls go through record(), which appends an item stamped with the current colour,
// blending and line width, and then through addVertex(), which maps points with the matrices and
// frame size of that moment. State must therefore be set before the call it is to affect; later
// changes leave recorded items alone. setupScreen() sets the matrices as well as the size,
// viewport() the size only.
void ofRecordingRenderer::viewport(int w, int h) {
    frameWidth = w;
    frameHeight = h;
}

void ofRecordingRenderer::clear(const float* rgba) {
    // record() fills in the drawing colour first; the copy below replaces it in the item only, so
    // the current colour survives a clear.
    ofRecordedItem& item = record(OF_RECORDED_CLEAR);
    std::memcpy(item.color, rgba, sizeof(item.color));
}

void ofRecordingRenderer::setupScreen(int w, int h) {
    frameWidth = w;
    frameHeight = h;
    matrices.setupScreen(w, h);
}

void ofRecordingRenderer::setColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void ofRecordingRenderer::drawPrimitive(ofPrimitiveMode mode, const float* xy, int count, bool smooth) {
    ofRecordedItem& item = record(OF_RECORDED_PRIMITIVE);
    item.mode = mode;
    item.smooth = smooth;
    for (int i = 0; i < count; i++) {
        const std::size_t k = static_cast<std::size_t>(i) * 2;
        addVertex(item, xy[k], xy[k + 1]);
    }
}

void ofRecordingRenderer::fillPolygon(const double* xyz, int count, int windingMode) {
    ofRecordedItem& item = record(OF_RECORDED_POLYGON);
    item.windingMode = windingMode;
    for (int i = 0; i < count; i++) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        // The third coordinate of each point is dropped, and the stride of three skips over it.
        addVertex(item, static_cast<float>(xyz[k]), static_cast<float>(xyz[k + 1]));
    }
}

void ofRecordingRenderer::drawBitmapString(const char* text, float x, float y) {
    ofRecordedItem& item = record(OF_RECORDED_TEXT);
    item.text = text;
    addVertex(item, x, y);
}

void ofRecordingRenderer::drawImage(ofTextureSlot& slot, const unsigned char* /*rgba*/, int w, int h, float x, float y,
                                    float dw, float dh) {
    slot.stale = false;
    ofRecordedItem& item = record(OF_RECORDED_IMAGE);
    // Only the size is kept; the pixels themselves are not recorded.
    item.imageWidth = w;
    item.imageHeight = h;
    // For x=10, y=20, dw=30, dh=40 the corners are (10,20), (40,20), (40,60), (10,60) before the
    // matrices apply.
    addVertex(item, x, y);
    addVertex(item, x + dw, y);
    addVertex(item, x + dw, y + dh);
    addVertex(item, x, y + dh);
}

void ofRecordingRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* /*coverage*/, int w, int h,
                                     const float* xy, const float* uv, int quadCount) {
    atlas.stale = false;
    ofRecordedItem& item = record(OF_RECORDED_GLYPHS);
    item.imageWidth = w;
    item.imageHeight = h;
    for (int i = 0; i < quadCount * 4; i++) {
        const std::size_t k = static_cast<std::size_t>(i) * 2;
        addVertex(item, xy[k], xy[k + 1]);
        // Atlas places stay as given, unlike the corners: two quads leave 16 floats in xy and 16
        // in uv.
        item.uv.push_back(uv[k]);
        item.uv.push_back(uv[k + 1]);
    }
}

void ofRecordingRenderer::readPixels(int /*x*/, int /*y*/, int w, int h, int /*frameW*/, int /*frameH*/,
                                     unsigned char* dst) {
    if (w <= 0 || h <= 0 || dst == nullptr) return;
    // Widening before the product keeps a large rectangle from overflowing int; each pixel takes
    // four bytes.
    std::memset(dst, 0, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
}

void ofRecordingRenderer::toWindow(float x, float y, float* wx, float* wy) const {
    matrices.toWindow(x, y, frameWidth, frameHeight, wx, wy);
}

ofRecordedItem& ofRecordingRenderer::record(ofRecordedKind kind) {
    items.emplace_back();
    // This reference points into items, so it holds only until the next record(), when the vector
    // may grow and move its elements.
    ofRecordedItem& item = items.back();
    item.kind = kind;
    std::memcpy(item.color, color, sizeof(item.color));
    item.blending = blending;
    item.lineWidth = lineWidth;
    return item;
}

void ofRecordingRenderer::addVertex(ofRecordedItem& item, float x, float y) const {
    float wx = 0.0f;
    float wy = 0.0f;
    toWindow(x, y, &wx, &wy);
    item.xy.push_back(wx);
    item.xy.push_back(wy);
}
