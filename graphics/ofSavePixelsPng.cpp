// PNG encoding with FreeImage into memory, then an atomic write of the bytes,
// so that every write error (a full disk included) is seen and reported.
// Touches FreeImage and the given path only.
#include "graphics/ofSavePixelsPng.h"

#include <FreeImage.h>

#include <cstddef>
#include <memory>

#include "graphics/ofImage.h"
#include "utils/ofAtomicFile.h"

namespace {

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
struct MemoryDeleter {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};

}  // namespace

bool ofSavePixelsPng(const std::string& path, const unsigned char* rgba, int w, int h, std::string* error,
                     bool keepAlpha) {
    if (rgba == nullptr || w <= 0 || h <= 0) {
        if (error) *error = "cannot save " + path + ": no pixels";
        return false;
    }
    ofInitFreeImage();
    const int bpp = keepAlpha ? 32 : 24;
    std::unique_ptr<FIBITMAP, BitmapDeleter> bitmap(FreeImage_Allocate(w, h, bpp));
    if (!bitmap) {
        if (error) *error = "cannot save " + path + ": out of memory";
        return false;
    }
    // FreeImage keeps rows bottom-up, in its own channel order.
    const int bytesPerPixel = bpp / 8;
    for (int y = 0; y < h; y++) {
        const unsigned char* src = rgba + static_cast<std::size_t>(y) * w * 4;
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
    if (!memory || !FreeImage_SaveToMemory(FIF_PNG, bitmap.get(), memory.get(), PNG_DEFAULT) ||
        !FreeImage_AcquireMemory(memory.get(), &bytes, &size)) {
        if (error) *error = "cannot encode " + path + " as PNG";
        return false;
    }
    return ofWriteFileAtomically(path, bytes, size, error);
}
