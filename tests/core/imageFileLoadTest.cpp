// Loading image files without a GL context: what is opened (regular files
// only), which format decodes (the contents', not the name's), pictures too
// big to load refused from their header, truncated and foreign data refused,
// and every format that the runtime writes read back exactly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "tests/support/tempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void put32be(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; i++) {
        c ^= p[i];
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void pngChunk(Bytes& b, const char* type, const Bytes& data) {
    put32be(b, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32be(b, crc32(&b[start], b.size() - start));
}

// A well-formed PNG header of w x h 8-bit grey, then a stretch of image data
// that is far too short for it, and the end chunk: every chunk's CRC right.
Bytes pngClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put32be(ihdr, w);
    put32be(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    pngChunk(b, "IHDR", ihdr);
    Bytes idat = {0x78, 0x9c};  // a zlib stream of zeros that stops short
    idat.resize(240, 0);
    pngChunk(b, "IDAT", idat);
    pngChunk(b, "IEND", {});
    return b;
}

// The 26-byte header of an RGB PSD of w x h, empty sections, raw pixels
// announced and none there.
Bytes psdClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    put32be(b, h);
    put32be(b, w);
    b.insert(b.end(), {0, 8, 0, 3});
    for (int section = 0; section < 3; section++) put32be(b, 0);
    b.insert(b.end(), {0, 0});
    return b;
}

// A GIF whose logical screen is 1x1 and whose first image claims w x h.
Bytes gifClaiming(unsigned w, unsigned h) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    const Bytes desc = {0x2C,
                        0,
                        0,
                        0,
                        0,
                        static_cast<unsigned char>(w),
                        static_cast<unsigned char>(w >> 8),
                        static_cast<unsigned char>(h),
                        static_cast<unsigned char>(h >> 8),
                        0};
    b.insert(b.end(), desc.begin(), desc.end());
    b.insert(b.end(), {2, 2, 0x4C, 0x01, 0, 0x3B});
    return b;
}

// A run-length TGA of 4x2, top row first: a run of four red pixels, then
// four pixels as they are (blue, green, white, black).
const Bytes tgaRunLength = {0,    0, 10, 0,   0,    0,   0, 0, 0, 0,   0, 0,   4,   0,   2, 0, 24, 0x20,
                            0x83, 0, 0,  255, 0x03, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 0};

// An uncompressed 24-bit TGA header of 16x16 and no pixels.
const Bytes tgaHeaderOnly = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 24, 0};

// Every value of each channel appears, alpha included.
Bytes testPattern(int w, int h) {
    Bytes px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = static_cast<unsigned char>(255 - (x + y * w) % 256);
        }
    }
    return px;
}

std::string saved(TempDir& dir, const std::string& name, int w, int h) {
    const Bytes px = testPattern(w, h);
    std::string p = dir.file(name);
    EXPECT_TRUE(ofSaveImagePixels(p.c_str(), px.data(), w, h)) << p;
    return p;
}

struct Load {
    bool ok;
    std::string log;
};

// Loads into an image that holds 3x2 pixels of 9 and checks that a failure
// leaves them.
Load loadOver(const std::string& path) {
    ofImage img;
    const Bytes px(std::size_t{24}, 9);  // 3 x 2 RGBA
    img.setFromPixels(px.data(), 3, 2);
    testing::internal::CaptureStdout();
    const bool ok = img.loadImage(path);
    Load result{ok, testing::internal::GetCapturedStdout()};
    if (!ok) {
        EXPECT_EQ(img.getWidth(), 3) << path;
        EXPECT_EQ(img.getHeight(), 2) << path;
        EXPECT_EQ(img.getPixels()[0], 9) << path;
    }
    return result;
}

// One error line naming the file, and the words that tell why.
void expectRefused(const std::string& path, const std::string& why) {
    const Load l = loadOver(path);
    EXPECT_FALSE(l.ok) << path;
    EXPECT_EQ(l.log.rfind("OF_ERROR: ", 0), 0u) << l.log;
    EXPECT_NE(l.log.find(path), std::string::npos) << l.log;
    EXPECT_NE(l.log.find(why), std::string::npos) << "wanted \"" << why << "\" in: " << l.log;
    EXPECT_EQ(std::count(l.log.begin(), l.log.end(), '\n'), 1) << "one line: " << l.log;
}

}  // namespace

TEST(ImageFileLoad, OnlyRegularFilesAreOpened) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Should the load wait for a writer, this thread becomes one, again and
    // again, after a while, so that the test ends and says so instead of
    // hanging.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool hadToUnblock = false;
    std::thread rescuer([&] {
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
        hadToUnblock = true;
        while (!cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
    });
    expectRefused(fifo, "not a regular file");
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    rescuer.join();
    EXPECT_FALSE(hadToUnblock) << "loadImage waited for a writer on a FIFO";

    char tmpl[] = "/tmp/rings-imageload-dir-XXXXXX.png";
    const std::string folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    expectRefused(folder, "not a regular file");
    rmdir(folder.c_str());
    expectRefused(dir.file("missing.png"), "No such file");
}

TEST(ImageFileLoad, PicturesAboveTheLimitAreRefusedFromTheirHeader) {
    static_assert(ofMaxImageSide == 16384, "the documented limit");
    TempDir dir;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    const Case cases[] = {
        {"huge.png", pngClaiming(60000, 60000), "PNG of 60000x60000, above the limit of 16384x16384"},
        {"wide.png", pngClaiming(16385, 1), "PNG of 16385x1, above"},
        {"tall.png", pngClaiming(1, 16385), "PNG of 1x16385, above"},
        {"huge.psd", psdClaiming(30000, 30000), "PSD of 30000x30000, above"},
        {"huge.gif", gifClaiming(20000, 3), "GIF of 20000x3, above"},
    };
    for (const Case& c : cases) expectRefused(dir.write(c.name, c.bytes), c.why);

    // At the limit itself a real file loads.
    const Load edge = loadOver(saved(dir, "edge.png", ofMaxImageSide, 1));
    EXPECT_TRUE(edge.ok) << edge.log;
}

TEST(ImageFileLoad, TruncatedAndForeignDataIsRefused) {
    TempDir dir;
    Bytes ramp(2048);
    for (size_t i = 0; i < ramp.size(); i++) ramp[i] = static_cast<unsigned char>(i);
    const Bytes png = readAll(saved(dir, "whole.png", 67, 45));
    const Bytes bmp = readAll(saved(dir, "whole.bmp", 67, 45));
    const Bytes tga = readAll(saved(dir, "whole.tga", 67, 45));
    const Bytes jpg = readAll(saved(dir, "whole.jpg", 67, 45));
    const auto cut = [](const Bytes& b, size_t keep) { return Bytes(b.begin(), b.begin() + keep); };
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    const Case cases[] = {
        {"header.tga", tgaHeaderOnly, "truncated"},
        {"ramp.png", ramp, "truncated"},  // looks like a TGA header, 3340x3854
        {"half.png", cut(png, png.size() / 2), "PNG"},
        {"nearly.png", cut(png, png.size() - 13), "PNG"},  // all but the end chunk
        {"half.bmp", cut(bmp, bmp.size() / 2), "truncated"},
        {"nearly.bmp", cut(bmp, bmp.size() - 1), "truncated"},
        {"half.tga", cut(tga, tga.size() / 2), "truncated"},
        {"lastrow.tga", cut(tga, 18 + 67 * 45 * 4 - 1), "truncated"},  // one byte short of the pixels
        {"runs.tga", cut(tgaRunLength, tgaRunLength.size() - 1), "truncated"},
        {"run.tga", cut(tgaRunLength, 20), "truncated"},
        {"half.jpg", cut(jpg, jpg.size() / 2), "JPEG"},
        {"nosig.jpg", Bytes(jpg.begin() + 2, jpg.end()), "not of an image format"},
        {"text.png", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'}, "not of an image"},
        {"empty.jpg", {}, "not of an image format"},
    };
    for (const Case& c : cases) expectRefused(dir.write(c.name, c.bytes), c.why);
}

TEST(ImageFileLoad, TheContentsNameTheFormatNotTheExtension) {
    TempDir dir;
    const int w = 67;  // odd sizes: no row padding to hide behind
    const int h = 45;
    const Bytes pattern = testPattern(w, h);
    struct Case {
        const char* savedAs;
        const char* renamed;
        bool alpha;
    };
    // Every lossless format written here, read back under its own name and
    // under another format's.
    for (const Case& c : {Case{"a.png", "a.jpg", true}, Case{"b.bmp", "b.png", true}, Case{"c.tga", "c.bmp", true},
                          Case{"e.ppm", "e.tga", false}}) {
        const std::string original = saved(dir, c.savedAs, w, h);
        for (const std::string& path : {original, dir.write(c.renamed, readAll(original))}) {
            std::vector<unsigned char> px;
            int gw = 0;
            int gh = 0;
            testing::internal::CaptureStdout();
            const bool ok = ofLoadImagePixels(path.c_str(), px, gw, gh);
            const std::string log = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(ok) << path << ": " << log;
            EXPECT_EQ(log, "") << path;
            ASSERT_EQ(gw, w) << path;
            ASSERT_EQ(gh, h) << path;
            size_t wrong = 0;
            for (size_t i = 0; i < px.size(); i++) {
                const unsigned char want = (i % 4 == 3 && !c.alpha) ? 255 : pattern[i];
                wrong += px[i] != want;
            }
            EXPECT_EQ(wrong, 0u) << path;
        }
    }
    // Run-length TGA: the runs and the raw packets both decoded.
    {
        std::vector<unsigned char> px;
        int gw = 0;
        int gh = 0;
        ASSERT_TRUE(ofLoadImagePixels(dir.write("runs.png", tgaRunLength).c_str(), px, gw, gh));
        ASSERT_EQ(gw, 4);
        ASSERT_EQ(gh, 2);
        const Bytes want = {255, 0, 0,   255, 255, 0,   0, 255, 255, 0,   0,   255, 255, 0, 0, 255,
                            0,   0, 255, 255, 0,   255, 0, 255, 255, 255, 255, 255, 0,   0, 0, 255};
        EXPECT_EQ(px, want);
    }
    // A GIF, by hand: 2x1, a red and a white pixel.
    const Bytes gif = {'G', 'I',  'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 255,  0,    0, 255, 255,
                       255, 0x2C, 0,   0,   0,   0,   2, 0, 1, 0, 0,    2, 2, 0x44, 0x0A, 0, 0x3B};
    std::vector<unsigned char> px;
    int gw = 0;
    int gh = 0;
    ASSERT_TRUE(ofLoadImagePixels(dir.write("g.png", gif).c_str(), px, gw, gh));
    ASSERT_EQ(gw, 2);
    ASSERT_EQ(gh, 1);
    EXPECT_EQ(px, (Bytes{255, 0, 0, 255, 255, 255, 255, 255}));
}
