// Image files in the browser build (FreeImage is not in the page): PNG
// through libpng, bit for bit what the desktop loads for 8-bit files; every
// other format (JPEG...) through the browser's own decoder, which decoded
// the packed data folder's images as the page loaded
// (emscripten_get_preloaded_image_data), so its pixels may differ a little
// from the desktop's decoder. Writing files is not in the browser build: one
// console line. Touches the page's file system and stdout.
#include <emscripten.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/ofImageFile.h"
#include "utils/ofUtils.h"

namespace {

bool isPng(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    unsigned char sig[8] = {};
    const bool png = std::fread(sig, 1, sizeof sig, f) == sizeof sig && png_sig_cmp(sig, 0, sizeof sig) == 0;
    std::fclose(f);
    return png;
}

bool loadPng(const char* path, std::vector<unsigned char>& rgba, int& w, int& h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot load %s: %s", path, image.message);
        return false;
    }
    if (image.width > static_cast<png_uint_32>(ofMaxImageSide) ||
        image.height > static_cast<png_uint_32>(ofMaxImageSide)) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot load %s: %ux%u is larger than %dx%d", path, image.width, image.height,
              ofMaxImageSide, ofMaxImageSide);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot load %s: %s", path, image.message);
        png_image_free(&image);
        return false;
    }
    rgba.swap(pixels);
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

void sayNoWriting(const char* what) {
    static bool said = false;
    if (said) return;
    said = true;
    std::printf("%s: writing files is not in the browser build\n", what);
}

}  // namespace

void ofInitFreeImage() {}
void ofCloseFreeImage() {}

bool ofLoadImagePixels(const char* path, std::vector<unsigned char>& rgba, int& w, int& h) {
    if (isPng(path)) return loadPng(path, rgba, w, h);
    int iw = 0;
    int ih = 0;
    char* data = emscripten_get_preloaded_image_data(path, &iw, &ih);
    if (data == nullptr) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot load %s: not a PNG, nor an image the page decoded from its data folder",
              path);
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    rgba.assign(bytes, bytes + static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih) * 4);
    std::free(data);
    w = iw;
    h = ih;
    return true;
}

bool ofSaveImagePixels(const char* path, const unsigned char*, int, int) {
    (void)path;
    sayNoWriting("ofImage::saveImage");
    return false;
}

bool ofSavePixelsPng(const std::string& path, const unsigned char*, int, int, std::string* error, bool) {
    (void)path;
    if (error != nullptr) *error = "writing files is not in the browser build";
    return false;
}
