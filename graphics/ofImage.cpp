// The image class and FreeImage's start and shutdown hook, the only place that
// calls FreeImage_Initialise and FreeImage_DeInitialise; textures are made on
// the first draw after the pixels change.
#include "graphics/ofImage.h"

#include <FreeImage.h>
#include <GL/gl.h>

#include <cstddef>
#include <cstring>

#include "graphics/ofImageFile.h"
#include "graphics/ofReadPixels.h"

namespace {
bool bFreeImageInited = false;

// Static, as the shapes' corners are: the vertex pointer outlives the draw.
float imageCorners[8];
const float imageTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};

std::size_t byteCount(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
}  // namespace

void ofInitFreeImage() {
    if (bFreeImageInited) return;
    FreeImage_Initialise(FALSE);
    bFreeImageInited = true;
}

void ofCloseFreeImage() {
    if (bFreeImageInited) {
        FreeImage_DeInitialise();
        bFreeImageInited = false;
    }
}

ofImage::~ofImage() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

bool ofImage::loadImage(const std::string& path) {
    int w = 0;
    int h = 0;
    if (!ofLoadImagePixels(path.c_str(), pixels, w, h)) return false;
    width = w;
    height = h;
    bTextureStale = true;
    return true;
}

bool ofImage::saveImage(const std::string& path) const {
    return ofSaveImagePixels(path.c_str(), getPixels(), width, height);
}

void ofImage::grabScreen(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        w = 0;
        h = 0;
    }
    pixels.resize(byteCount(w, h));  // keeps its capacity: grabbing again allocates nothing
    width = w;
    height = h;
    if (w > 0) ofReadPixelsTopDown(x, y, w, h, pixels.data());
    bTextureStale = true;
}

void ofImage::setFromPixels(const unsigned char* rgba, int w, int h) {
    if (rgba == nullptr || w <= 0 || h <= 0) {
        w = 0;
        h = 0;
    }
    pixels.resize(byteCount(w, h));
    if (w > 0) std::memcpy(pixels.data(), rgba, pixels.size());
    width = w;
    height = h;
    bTextureStale = true;
}

void ofImage::upload() {
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // RGBA8 rows are always four-byte aligned: the default unpacking fits.
    if (textureWidth != width || textureHeight != height) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        textureWidth = width;
        textureHeight = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    bTextureStale = false;
}

void ofImage::draw(float x, float y) {
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofImage::draw(float x, float y, float w, float h) {
    if (width <= 0 || height <= 0) return;
    if (bTextureStale) {
        upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    // The first pixel row is the top of the image and of the quad.
    const float corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    std::memcpy(imageCorners, corners, sizeof(imageCorners));
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, imageCorners);
    glTexCoordPointer(2, GL_FLOAT, 0, imageTexCoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Back to the defaults that every other drawing call assumes.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}
