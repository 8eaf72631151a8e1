// Loading image files: only regular files, decoded from memory in the format
// their own signature names, refused before decoding when their header
// claims more than ofMaxImageSide, and refused when the data runs out or the
// decoder complains. Touches the path given, FreeImage and the log.
#include <FreeImage.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "utils/ofUtils.h"

namespace {

// The file's bytes, with a record of every read the decoder wanted but the
// data could not give: the decoders read past the end of truncated data and
// keep what was in their buffers before.
struct MemorySource {
    const unsigned char* data;
    long size;
    long pos;
    bool shortRead;  // a read got less than it asked for
    bool readAtEnd;  // a read asked for bytes when none were left
};

unsigned DLL_CALLCONV readBytes(void* buffer, unsigned itemSize, unsigned count, fi_handle handle) {
    auto* src = static_cast<MemorySource*>(handle);
    if (itemSize == 0 || count == 0) return 0;
    const long left = src->size > src->pos ? src->size - src->pos : 0;
    const long wanted = static_cast<long>(itemSize) * static_cast<long>(count);
    const long given = wanted < left ? wanted : left;
    if (given < wanted) src->shortRead = true;
    if (left == 0) src->readAtEnd = true;
    if (given > 0) std::memcpy(buffer, src->data + src->pos, static_cast<std::size_t>(given));
    src->pos += given;
    return static_cast<unsigned>(given / static_cast<long>(itemSize));
}

unsigned DLL_CALLCONV writeBytes(void*, unsigned, unsigned, fi_handle) {
    return 0;
}

int DLL_CALLCONV seekTo(fi_handle handle, long offset, int origin) {
    auto* src = static_cast<MemorySource*>(handle);
    const long base = origin == SEEK_SET ? 0 : (origin == SEEK_CUR ? src->pos : src->size);
    if (base + offset < 0) return -1;
    src->pos = base + offset;
    return 0;
}

long DLL_CALLCONV tellAt(fi_handle handle) {
    return static_cast<MemorySource*>(handle)->pos;
}

// The first message a decoder reports on this thread while a load runs.
thread_local std::string* decoderMessage = nullptr;

void DLL_CALLCONV keepMessage(FREE_IMAGE_FORMAT, const char* message) {
    if (decoderMessage != nullptr && decoderMessage->empty()) *decoderMessage = message ? message : "?";
}

// Opens without blocking (a FIFO would wait for a writer for ever) and reads
// the whole of a regular file. Sets error on failure.
bool readRegularFile(const char* path, std::vector<unsigned char>& bytes, std::string& error) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = "not a regular file";
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (ok && got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? std::strerror(errno) : "it shrank while being read";
                ok = false;
            } else {
                got += static_cast<std::size_t>(n);
            }
        }
    }
    close(fd);
    return ok;
}

unsigned littleEndian16(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
}

// FreeImage cannot read a GIF's header alone: the logical screen and the
// first image's size, from the blocks before it. False if they are not there.
bool gifSize(const std::vector<unsigned char>& b, unsigned& w, unsigned& h) {
    if (b.size() < 13) return false;
    w = littleEndian16(&b[6]);
    h = littleEndian16(&b[8]);
    std::size_t at = 13;
    if ((b[10] & 0x80) != 0) at += std::size_t{3} * (std::size_t{2} << (b[10] & 7));  // the global colour table
    while (at < b.size() && b[at] == 0x21) {  // extension blocks: label, then sub-blocks
        at += 2;
        while (at < b.size() && b[at] != 0) at += 1u + b[at];
        at += 1;
    }
    if (at + 9 >= b.size() || b[at] != 0x2C) return false;
    const unsigned iw = littleEndian16(&b[at + 5]);
    const unsigned ih = littleEndian16(&b[at + 7]);
    if (iw > w) w = iw;
    if (ih > h) h = ih;
    return true;
}

// A TGA holds its colour map after the 18-byte header and the image ID, then
// every pixel: raw (types 1 to 3) or in run-length packets (9 to 11), each a
// count byte and one pixel for a run or count pixels as they are.
bool tgaIsShort(const std::vector<unsigned char>& b) {
    if (b.size() < 18) return true;
    const unsigned type = b[2];
    const bool raw = type >= 1 && type <= 3;
    const bool runs = type >= 9 && type <= 11;
    if (!raw && !runs) return false;
    const std::size_t mapBytes = b[1] == 1 ? littleEndian16(&b[5]) * ((b[7] + 7u) / 8u) : 0;
    const std::size_t pixels = static_cast<std::size_t>(littleEndian16(&b[12])) * littleEndian16(&b[14]);
    const std::size_t pixelSize = (b[16] + 7u) / 8u;
    std::size_t at = 18 + b[0] + mapBytes;
    if (raw) return b.size() < at + pixels * pixelSize;
    for (std::size_t done = 0; done < pixels;) {
        if (at >= b.size()) return true;
        const unsigned char head = b[at++];
        const std::size_t count = (head & 0x7Fu) + 1u;
        at += (head & 0x80u) != 0 ? pixelSize : count * pixelSize;
        done += count;
    }
    return at > b.size();
}

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Header first, then the pixels; one line in error when refused.
Bitmap decode(const std::vector<unsigned char>& bytes, std::string& error) {
    FreeImageIO io{readBytes, writeBytes, seekTo, tellAt};
    MemorySource src{bytes.data(), static_cast<long>(bytes.size()), 0, false, false};
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromHandle(&io, &src, static_cast<int>(bytes.size()));
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
        error = "its contents are not of an image format that can be read";
        return nullptr;
    }
    const std::string format = FreeImage_GetFormatFromFIF(fif);

    unsigned w = 0;
    unsigned h = 0;
    if (FreeImage_FIFSupportsNoPixels(fif)) {
        src = {bytes.data(), static_cast<long>(bytes.size()), 0, false, false};
        Bitmap header(FreeImage_LoadFromHandle(fif, &io, &src, FIF_LOAD_NOPIXELS));
        if (!header) {
            error = "its " + format + " header cannot be read";
            return nullptr;
        }
        w = FreeImage_GetWidth(header.get());
        h = FreeImage_GetHeight(header.get());
    } else if (fif == FIF_GIF) {
        if (!gifSize(bytes, w, h)) {
            error = "its GIF header is truncated";
            return nullptr;
        }
    } else {
        error = format + " files cannot be read without decoding them first";
        return nullptr;
    }
    if (w > static_cast<unsigned>(ofMaxImageSide) || h > static_cast<unsigned>(ofMaxImageSide)) {
        error = format + " of " + std::to_string(w) + "x" + std::to_string(h) + ", above the limit of " +
                std::to_string(ofMaxImageSide) + "x" + std::to_string(ofMaxImageSide);
        return nullptr;
    }

    std::string message;
    decoderMessage = &message;
    FreeImage_SetOutputMessage(keepMessage);
    src = {bytes.data(), static_cast<long>(bytes.size()), 0, false, false};
    Bitmap loaded(FreeImage_LoadFromHandle(fif, &io, &src, 0));
    decoderMessage = nullptr;
    // libjpeg and the TGA decoder's run-length reader read in blocks, and the
    // last block is short in every file: for them only a read with nothing
    // left tells (libjpeg also reports a premature end itself), and a TGA is
    // measured against its header and packets.
    const bool blockReader = fif == FIF_JPEG || fif == FIF_TARGA;
    const bool truncated = (blockReader ? src.readAtEnd : src.shortRead) || (fif == FIF_TARGA && tgaIsShort(bytes));
    if (!loaded || truncated || !message.empty()) {
        error = "its " + format + " data is " + (truncated ? std::string("truncated") : "damaged");
        if (!message.empty()) error += " (" + message + ")";
        return nullptr;
    }
    if (FreeImage_GetWidth(loaded.get()) != w || FreeImage_GetHeight(loaded.get()) != h) {
        error = "its " + format + " pixels do not match its header";
        return nullptr;
    }
    return loaded;
}

}  // namespace

bool ofLoadImagePixels(const char* path, std::vector<unsigned char>& rgba, int& w, int& h) {
    const char* name = path == nullptr ? "" : path;
    std::vector<unsigned char> bytes;
    std::string error;
    if (path == nullptr || !readRegularFile(path, bytes, error)) {
        ofLog(OF_LOG_ERROR, "ofImage: cannot open \"%s\": %s", name, path == nullptr ? "no path" : error.c_str());
        return false;
    }
    ofInitFreeImage();
    Bitmap loaded = decode(bytes, error);
    Bitmap bgra(loaded ? FreeImage_ConvertTo32Bits(loaded.get()) : nullptr);
    if (!bgra) {
        // FreeImage converts only its 1- to 32-bit standard bitmaps to RGBA.
        if (error.empty()) error = "its pixels cannot be made 8-bit RGBA";
        ofLog(OF_LOG_ERROR, "ofImage: cannot load \"%s\": %s", name, error.c_str());
        return false;
    }

    const int width = static_cast<int>(FreeImage_GetWidth(bgra.get()));
    const int height = static_cast<int>(FreeImage_GetHeight(bgra.get()));
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; row++) {
        const BYTE* src = FreeImage_GetScanLine(bgra.get(), height - 1 - row);
        unsigned char* dst = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        for (int i = 0; i < width; i++, src += 4, dst += 4) {
            dst[0] = src[FI_RGBA_RED];
            dst[1] = src[FI_RGBA_GREEN];
            dst[2] = src[FI_RGBA_BLUE];
            dst[3] = src[FI_RGBA_ALPHA];
        }
    }
    w = width;
    h = height;
    return true;
}
