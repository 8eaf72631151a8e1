// ofFbo: the buffer through the renderer that made it; its read-back through
// an image. Touches the renderer and the heap (at allocate and read-back).
#include "graphics/ofFbo.h"

#include <vector>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofImage.h"

ofFbo::~ofFbo() {
    // The release goes to the renderer remembered by allocate, not the current one, which may have
    // changed since; null means there is no buffer to hand back.
    if (madeBy != nullptr) madeBy->releaseBuffer(slot);
}

bool ofFbo::allocate(int w, int h) {
    ofFboSettings settings;
    settings.width = w;
    settings.height = h;
    return allocate(settings);
}

bool ofFbo::allocate(const ofFboSettings& settings) {
    // The old buffer goes before the new one is tried, so a failed allocate loses it too; clearing
    // madeBy then keeps the destructor from releasing the slot a second time.
    if (madeBy != nullptr) {
        madeBy->releaseBuffer(slot);
        madeBy = nullptr;
    }
    ofBaseRenderer& renderer = ofGetCurrentRenderer();
    if (!renderer.allocateBuffer(slot, settings)) return false;
    madeBy = renderer.keeper();
    return true;
}

void ofFbo::begin() {
    if (isAllocated()) ofGetCurrentRenderer().beginBuffer(slot);
}

void ofFbo::end() {
    if (isAllocated()) ofGetCurrentRenderer().endBuffer(slot);
}

void ofFbo::draw(float x, float y) {
    draw(x, y, static_cast<float>(slot.width), static_cast<float>(slot.height));
}

void ofFbo::draw(float x, float y, float w, float h) {
    if (isAllocated()) ofGetCurrentRenderer().drawBuffer(slot, x, y, w, h);
}

void ofFbo::readToPixels(ofImage& image) {
    if (!isAllocated()) {
        image.setFromPixels(nullptr, 0, 0);
        return;
    }
    // Four bytes a pixel, widened to size_t before multiplying so that a large buffer cannot
    // overflow int; 640 x 480 takes 1228800 bytes.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(slot.width) * static_cast<std::size_t>(slot.height) * 4);
    ofGetCurrentRenderer().readBuffer(slot, rgba.data());
    image.setFromPixels(rgba.data(), slot.width, slot.height);
}
