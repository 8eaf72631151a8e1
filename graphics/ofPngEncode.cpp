// In-memory PNG encoding with libpng's write callbacks; errors come back
// through setjmp, libpng's way.
#include "graphics/ofPngEncode.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>

namespace {

// The io pointer is the vector handed to png_set_write_fn; libpng calls this many times for one
// picture.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Needed although memory has nothing to flush: given null, libpng would use its stdio flush and
// take the vector for a FILE.
void noFlush(png_structp /*png*/) {}

}  // namespace

bool ofEncodePng(const unsigned char* rgba, int w, int h, std::vector<unsigned char>& out) {
    out.clear();
    if (rgba == nullptr || w <= 0 || h <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports its errors only by longjmp
    if (setjmp(png_jmpbuf(png))) {
        // Any libpng error below lands here. Neither png nor info changes after the setjmp, so
        // both still hold their values.
        png_destroy_write_struct(&png, &info);
        // Bytes already appended are no complete PNG, so they go.
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
        // Rows are tightly packed: at width 100, row 2 starts at byte 800.
        png_write_row(png, rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
