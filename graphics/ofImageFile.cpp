// Writing image files with FreeImage, whose rows run bottom-up in its own
// channel order, and FreeImage's start and shutdown: the only place that calls
// FreeImage_Initialise and FreeImage_DeInitialise. Writes go through a
// temporary name in the target's folder. Loading lives in ofImageFileLoad.cpp.
// Touches FreeImage, the shutdown hooks and the paths given.
#include "graphics/ofImageFile.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdio>
#include <memory>

#include "utils/ofAtomicFile.h"
#include "utils/ofShutdownHooks.h"
#include "utils/ofUtils.h"

namespace {

bool bFreeImageInited = false;

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
struct MemoryDeleter {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};

// Encodes the pixels in memory and writes the bytes atomically, so that every
// write error, a full disk included, is seen and nothing half-written stays.
bool saveEncoded(const std::string& path, FREE_IMAGE_FORMAT fif, const unsigned char* rgba, int w, int h,
                 bool keepAlpha, std::string* error) {
    const int bpp = keepAlpha ? 32 : 24;
    std::unique_ptr<FIBITMAP, BitmapDeleter> bitmap(FreeImage_Allocate(w, h, bpp));
    if (!bitmap) {
        if (error) *error = "cannot save " + path + ": out of memory";
        return false;
    }
    // FreeImage keeps rows bottom-up, in its own channel order.
    const int bytesPerPixel = bpp / 8;
    for (int y = 0; y < h; y++) {
        const unsigned char* src = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        BYTE* dst = FreeImage_GetScanLine(bitmap.get(), h - 1 - y);
        for (int x = 0; x < w; x++, src += 4, dst += bytesPerPixel) {
            dst[FI_RGBA_RED] = src[0];
            dst[FI_RGBA_GREEN] = src[1];
            dst[FI_RGBA_BLUE] = src[2];
            if (keepAlpha) dst[FI_RGBA_ALPHA] = src[3];
        }
    }
    std::unique_ptr<FIMEMORY, MemoryDeleter> memory(FreeImage_OpenMemory());
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (!memory || !FreeImage_SaveToMemory(fif, bitmap.get(), memory.get(), 0) ||
        !FreeImage_AcquireMemory(memory.get(), &bytes, &size)) {
        if (error) *error = "cannot encode " + path;
        return false;
    }
    return ofWriteFileAtomically(path, bytes, size, error);
}

}  // namespace

void ofInitFreeImage() {
    if (bFreeImageInited) return;
    FreeImage_Initialise(FALSE);
    bFreeImageInited = true;
    // The exit sequence shuts it; the runner need not know images exist.
    ofAddShutdownHook(ofCloseFreeImage);
}

void ofCloseFreeImage() {
    if (bFreeImageInited) {
        FreeImage_DeInitialise();
        bFreeImageInited = false;
    }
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
    // JPEG takes 32 bits only as CMYK: like every format without alpha, it
    // gets the colour alone.
    const bool keepAlpha = fif != FIF_JPEG && FreeImage_FIFSupportsExportBPP(fif, 32);
    std::string error;
    if (!saveEncoded(path, fif, rgba, w, h, keepAlpha, &error)) {
        ofLog(OF_LOG_ERROR, "ofImage: could not write \"%s\": %s", path, error.c_str());
        return false;
    }
    return true;
}

bool ofSavePixelsPng(const std::string& path, const unsigned char* rgba, int w, int h, std::string* error,
                     bool keepAlpha) {
    if (rgba == nullptr || w <= 0 || h <= 0) {
        if (error) *error = "cannot save " + path + ": no pixels";
        return false;
    }
    ofInitFreeImage();
    return saveEncoded(path, FIF_PNG, rgba, w, h, keepAlpha, error);
}
