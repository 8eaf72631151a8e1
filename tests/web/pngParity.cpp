// Encodes a test picture as PNG in memory with libpng (and so zlib), decodes
// it again, and decodes a PNG file as well, printing the encoded bytes and
// the decoded pixels in hex, so that the desktop build (the system's libpng
// and zlib) and the browser build (scripts/web-deps' wasm ones, under node)
// can be compared byte for byte.
//   pngParity PNG_FILE
// Touches the PNG file (read) and stdout.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void flushNothing(png_structp /*png*/) {}

// One RGBA picture through libpng's own writer, at zlib's default level.
bool encode(const std::vector<unsigned char>& rgba, int w, int h, std::vector<unsigned char>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) return false;
    if (setjmp(png_jmpbuf(png))) {  // NOLINT(cert-err52-cpp): libpng's errors come back by longjmp, past no object
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Each row's bytes in hex, or for a large picture each row's FNV-1a hash.
void printPixels(const char* what, png_image& image, const std::vector<unsigned char>& pixels, bool hashed) {
    std::printf("%s: %u x %u\n", what, image.width, image.height);
    const std::size_t row = PNG_IMAGE_ROW_STRIDE(image);
    for (std::size_t y = 0; y < image.height; y++) {
        const unsigned char* p = &pixels[y * row];
        if (hashed) {
            unsigned long long h = 14695981039346656037ull;
            for (std::size_t i = 0; i < row; i++) h = (h ^ p[i]) * 1099511628211ull;
            std::printf("%016llx\n", h);
            continue;
        }
        for (std::size_t i = 0; i < row; i++) std::printf("%02x", p[i]);
        std::printf("\n");
    }
}

bool decode(const char* what, png_image& image, bool hashed) {
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "pngParity: %s: %s\n", what, image.message);
        return false;
    }
    printPixels(what, image, pixels, hashed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pngParity PNG_FILE\n");
        return 2;
    }
    const int w = 37, h = 23;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 7);
            p[1] = static_cast<unsigned char>(y * 11);
            p[2] = static_cast<unsigned char>((x * y) ^ 0x5a);
            p[3] = static_cast<unsigned char>(255 - x - y);
        }
    }
    std::vector<unsigned char> encoded;
    if (!encode(rgba, w, h, encoded)) {
        std::fprintf(stderr, "pngParity: encoding failed\n");
        return 1;
    }
    std::printf("encoded: %zu bytes\n", encoded.size());
    for (std::size_t i = 0; i < encoded.size(); i++) std::printf("%02x%s", encoded[i], i % 32 == 31 ? "\n" : "");
    std::printf("\n");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()) == 0 ||
        !decode("decoded", image, false)) {
        return 1;
    }
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, argv[1]) == 0 || !decode(argv[1], image, true)) {
        std::fprintf(stderr, "pngParity: cannot read %s\n", argv[1]);
        return 1;
    }
    return 0;
}
