// The image class: pixels in memory, drawn by the current renderer, which
// makes its copy (a texture) on the first draw after the pixels change.
#include "graphics/ofImage.h"

#include <cstddef>
#include <cstring>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofImageFile.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofRectMode.h"
#include "utils/ofDataPath.h"

namespace {
// Both sides are widened before multiplying, because int would overflow on big images: 30000 x
// 30000 x 4 is 3.6 billion. A negative side would wrap to a huge size, so callers clamp first.
std::size_t byteCount(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

ofImage::~ofImage() {
    if (texture.id != 0) ofGetCurrentRenderer().releaseImage(texture);
}

bool ofImage::loadImage(const std::string& path) {
    int w = 0;
    int h = 0;
    // A relative path is in the data folder; the error line names the path tried.
    if (!ofLoadImagePixels(ofToDataPath(path).c_str(), pixels, w, h)) return false;
    width = w;
    height = h;
    texture.stale = true;
    return true;
}

bool ofImage::saveImage(const std::string& path) const {
    return ofSaveImagePixels(path.c_str(), getPixels(), width, height);
}

void ofImage::grabScreen(int x, int y, int w, int h) {
    // One bad side empties both: -5 x 10 becomes 0 x 0, which keeps the rule that pixels holds
    // exactly width * height * 4 bytes.
    if (w <= 0 || h <= 0) {
        w = 0;
        h = 0;
    }
    pixels.resize(byteCount(w, h));  // keeps its capacity: grabbing again allocates nothing
    width = w;
    height = h;
    if (w > 0) ofReadPixelsTopDown(x, y, w, h, pixels.data());
    texture.stale = true;
}

// rgba must not point into this image's own pixels, since the resize may move or free them before
// the copy.
void ofImage::setFromPixels(const unsigned char* rgba, int w, int h) {
    if (rgba == nullptr || w <= 0 || h <= 0) {
        w = 0;
        h = 0;
    }
    pixels.resize(byteCount(w, h));
    if (w > 0) std::memcpy(pixels.data(), rgba, pixels.size());
    width = w;
    height = h;
    texture.stale = true;
}

void ofImage::draw(float x, float y) {
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofImage::draw(float x, float y, float w, float h) {
    if (width <= 0 || height <= 0) return;
    float left;
    float top;
    ofRectModeCorner(x, y, w, h, left, top);
    ofGetCurrentRenderer().drawImage(texture, pixels.data(), width, height, left, top, w, h);
}
