// Reading and writing image files with FreeImage, whose rows run bottom-up in
// its own channel order; started through ofInitFreeImage.
#include "graphics/ofImageFile.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdio>

#include "graphics/ofImage.h"
#include "utils/ofUtils.h"

namespace {

bool readable(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

}  // namespace

bool ofLoadImagePixels(const char* path, std::vector<unsigned char>& rgba, int& w, int& h) {
    if (path == nullptr || !readable(path)) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot open \"%s\"", path == nullptr ? "" : path);
        return false;
    }
    ofInitFreeImage();
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path, 0);
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
        ofLog(OF_LOG_ERROR, "ofImage: \"%s\" is not an image file that can be read", path);
        return false;
    }
    FIBITMAP* loaded = FreeImage_Load(fif, path, 0);
    FIBITMAP* bgra = loaded == nullptr ? nullptr : FreeImage_ConvertTo32Bits(loaded);
    if (loaded != nullptr) FreeImage_Unload(loaded);
    if (bgra == nullptr) {
        ofLog(OF_LOG_ERROR, "ofImage: \"%s\" could not be decoded", path);
        return false;
    }

    const int width = static_cast<int>(FreeImage_GetWidth(bgra));
    const int height = static_cast<int>(FreeImage_GetHeight(bgra));
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; row++) {
        const BYTE* src = FreeImage_GetScanLine(bgra, height - 1 - row);
        unsigned char* dst = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        for (int i = 0; i < width; i++, src += 4, dst += 4) {
            dst[0] = src[FI_RGBA_RED];
            dst[1] = src[FI_RGBA_GREEN];
            dst[2] = src[FI_RGBA_BLUE];
            dst[3] = src[FI_RGBA_ALPHA];
        }
    }
    FreeImage_Unload(bgra);
    w = width;
    h = height;
    return true;
}

bool ofSaveImagePixels(const char* path, const unsigned char* rgba, int w, int h) {
    if (path == nullptr || rgba == nullptr || w <= 0 || h <= 0) {
        ofLog(OF_LOG_ERROR, "ofImage: nothing to save to \"%s\"", path == nullptr ? "" : path);
        return false;
    }
    ofInitFreeImage();
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(fif)) {
        ofLog(OF_LOG_ERROR, "ofImage: no image format for the name \"%s\"", path);
        return false;
    }

    FIBITMAP* bgra = FreeImage_Allocate(w, h, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (bgra == nullptr) {
        ofLog(OF_LOG_ERROR, "ofImage: no memory for saving \"%s\"", path);
        return false;
    }
    for (int row = 0; row < h; row++) {
        BYTE* dst = FreeImage_GetScanLine(bgra, h - 1 - row);
        const unsigned char* src = rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4;
        for (int i = 0; i < w; i++, src += 4, dst += 4) {
            dst[FI_RGBA_RED] = src[0];
            dst[FI_RGBA_GREEN] = src[1];
            dst[FI_RGBA_BLUE] = src[2];
            dst[FI_RGBA_ALPHA] = src[3];
        }
    }

    FIBITMAP* out = bgra;
    // JPEG takes 32 bits only as CMYK: like every format without alpha, it
    // gets the colour alone.
    if (fif == FIF_JPEG || !FreeImage_FIFSupportsExportBPP(fif, 32)) out = FreeImage_ConvertTo24Bits(bgra);
    const bool saved = out != nullptr && FreeImage_Save(fif, out, path, 0) != FALSE;
    if (out != nullptr && out != bgra) FreeImage_Unload(out);
    FreeImage_Unload(bgra);
    if (!saved) ofLog(OF_LOG_ERROR, "ofImage: could not write \"%s\"", path);
    return saved;
}
