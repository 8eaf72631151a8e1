// The band-by-band PNG writer: libpng on a stdio file under the temporary
// name, its errors caught by setjmp in each call that reaches it.
#include "graphics/ofPngBandWriter.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstring>

#include "utils/ofAtomicFile.h"

namespace {

// libpng's message, kept for the one line the caller reports.
void onPngError(png_structp png, png_const_charp message) {
    // The error pointer is &pngMessage, handed over in open(), so the text outlives the jump and
    // is read by the branch that setjmp returns into.
    auto* where = static_cast<std::string*>(png_get_error_ptr(png));
    if (where != nullptr) *where = message;
    // libpng requires that an error handler never return. The jump lands in the latest setjmp, so
    // open(), writeRows() and finish() each set their own before writing: a jump into a call that
    // has already returned is undefined.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

std::string pngMessage;

}  // namespace

ofPngBandWriter::~ofPngBandWriter() {
    abort();
}

// Callers build the message, strerror(errno) included, before this runs, so the cleanup in abort()
// cannot change the error reported. After any failure the writer is closed and needs a new open().
bool ofPngBandWriter::failed(const std::string& what, std::string* error) {
    if (error != nullptr) *error = what;
    abort();
    return false;
}

bool ofPngBandWriter::open(const std::string& destination, int w, int h, double dpi, std::string* error) {
    // Reopening drops a picture still in progress, its temporary file included.
    abort();
    if (w <= 0 || h <= 0) return failed("cannot write " + destination + ": the picture has no pixels", error);
    path = destination;
    tempPath = ofTempPathFor(path);
    // Tracked before fopen creates it, so the file never exists untracked.
    tracked.track(tempPath);
    width = w;
    height = h;
    rowsDone = 0;
    file = std::fopen(tempPath.c_str(), "wb");
    if (file == nullptr) return failed("cannot create " + path + ": " + std::strerror(errno), error);
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngMessage, onPngError, onPngWarning);
    if (p == nullptr) return failed("cannot write " + path + ": libpng would not start", error);
    png = p;
    png_infop i = png_create_info_struct(p);
    if (i == nullptr) return failed("cannot write " + path + ": libpng would not start", error);
    info = i;
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports its errors only by longjmp
    if (setjmp(png_jmpbuf(p))) return failed("cannot write " + path + ": " + pngMessage, error);
    png_init_io(p, file);
    png_set_IHDR(p, i, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpi > 0.0) {
        // pHYs counts pixels per metre and an inch is 0.0254 m: 300 dpi gives 11811.02, stored as
        // 11811.
        const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
        png_set_pHYs(p, i, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    // Sends the header chunks, so the size and resolution must be set by now.
    png_write_info(p, i);
    row.assign(static_cast<std::size_t>(w) * 3, 0);
    return true;
}

bool ofPngBandWriter::writeRows(const unsigned char* rgba, int rows, std::string* error) {
    if (png == nullptr) return failed("cannot write " + path + ": the file is not open", error);
    // With height 100 and 96 rows done, a band of 8 is refused and the whole file is dropped; a
    // band of 0 rows passes and writes nothing.
    if (rows < 0 || rowsDone + rows > height)
        return failed("cannot write " + path + ": more rows than the picture has", error);
    auto* p = static_cast<png_structp>(png);
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports its errors only by longjmp
    if (setjmp(png_jmpbuf(p))) return failed("cannot write " + path + ": " + pngMessage, error);
    const std::size_t w = static_cast<std::size_t>(width);
    for (int r = 0; r < rows; r++) {
        const unsigned char* src = rgba + static_cast<std::size_t>(r) * w * 4;
        for (std::size_t x = 0; x < w; x++) {
            // Four bytes in, three out: pixel 2 goes from bytes 8..10 of the source to 6..8 of the
            // row.
            row[3 * x] = src[4 * x];
            row[3 * x + 1] = src[4 * x + 1];
            row[3 * x + 2] = src[4 * x + 2];
        }
        png_write_row(p, row.data());
    }
    rowsDone += rows;
    if (std::ferror(file) != 0) return failed("cannot write " + path + ": " + std::strerror(errno), error);
    return true;
}

bool ofPngBandWriter::finish(std::string* error) {
    if (png == nullptr) return failed("cannot write " + path + ": the file is not open", error);
    if (rowsDone != height) return failed("cannot write " + path + ": rows are missing", error);
    auto* p = static_cast<png_structp>(png);
    auto* i = static_cast<png_infop>(info);
    // NOLINTNEXTLINE(cert-err52-cpp): libpng reports its errors only by longjmp
    if (setjmp(png_jmpbuf(p))) return failed("cannot write " + path + ": " + pngMessage, error);
    png_write_end(p, i);
    png_destroy_write_struct(&p, &i);
    // Cleared at once, so that a failure below does not make abort() destroy the structs again.
    png = nullptr;
    info = nullptr;
    // Delayed allocation can report a full disk only at the close.
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    // Closed even when the flush failed, and file is nulled next, so abort() cannot close it
    // twice.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed) return failed("cannot write " + path + ": " + std::strerror(errno), error);
    // The destination is untouched until here; if the rename fails, tempPath is still set and
    // abort() removes the temporary.
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
        return failed("cannot rename to " + path + ": " + std::strerror(errno), error);
    }
    tempPath.clear();
    tracked.forget();
    return true;
}

// Safe to repeat, as each resource is cleared once released. The file is closed before it is
// removed, since some systems refuse to delete an open one.
void ofPngBandWriter::abort() {
    if (png != nullptr) {
        auto* p = static_cast<png_structp>(png);
        auto* i = static_cast<png_infop>(info);
        // info is null when open() failed between creating the two structs.
        png_destroy_write_struct(&p, info != nullptr ? &i : nullptr);
        png = nullptr;
        info = nullptr;
    }
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (!tempPath.empty()) {
        std::remove(tempPath.c_str());
        tempPath.clear();
    }
    tracked.forget();
}
