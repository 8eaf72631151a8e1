// Images in the real GL window: files written and read back, failures
// reported, the screen grabbed and drawn again as a texture, and every change
// of an image's pixels shown by its next draw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"
#include "tests/support/tempDir.h"

namespace {

using Image = DrawTest;

// Every value of each channel appears, alpha included.
std::vector<unsigned char> testPattern(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = static_cast<unsigned char>(255 - (x + y * w) % 256);
        }
    }
    return px;
}

// A pattern that differs from every other seed's in every pixel, so a frame
// that still shows the old texture anywhere is caught.
std::vector<unsigned char> seededPattern(int w, int h, int seed) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(seed * 40 + 1);
            p[1] = static_cast<unsigned char>(x * 9 + seed * 13);
            p[2] = static_cast<unsigned char>(y * 11 + seed * 29);
            p[3] = 255;
        }
    }
    return px;
}

std::string loadLogged(ofImage& img, const std::string& path, bool& ok) {
    testing::internal::CaptureStdout();
    ok = img.loadImage(path);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(Image, PngSurvivesSaveAndLoadExactly) {
    TempDir dir;
    const int w = 67;  // odd sizes: no row padding to hide behind
    const int h = 45;
    const std::vector<unsigned char> pattern = testPattern(w, h);
    ofImage out;
    out.setFromPixels(pattern.data(), w, h);
    const std::string path = dir.file("pattern.png");
    ASSERT_TRUE(out.saveImage(path));

    ofImage in;
    bool ok = false;
    EXPECT_EQ(loadLogged(in, path, ok), "");
    ASSERT_TRUE(ok);
    ASSERT_EQ(in.getWidth(), w);
    ASSERT_EQ(in.getHeight(), h);
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), in.getPixels()));
}

TEST_F(Image, JpegRoundTripKeepsSizeAndRoughColour) {
    TempDir dir;
    std::vector<unsigned char> grey(static_cast<size_t>(64 * 32 * 4), 200);
    ofImage out;
    out.setFromPixels(grey.data(), 64, 32);
    const std::string path = dir.file("grey.jpg");
    ASSERT_TRUE(out.saveImage(path));
    ofImage in;
    ASSERT_TRUE(in.loadImage(path));
    EXPECT_EQ(in.getWidth(), 64);
    EXPECT_EQ(in.getHeight(), 32);
    EXPECT_NEAR(in.getPixels()[0], 200, 3);
    EXPECT_EQ(in.getPixels()[3], 255) << "JPEG has no alpha: opaque";
}

TEST_F(Image, UnreadableFilesLogAnErrorAndFail) {
    TempDir dir;
    const std::string corrupt = dir.file("corrupt.png");
    {
        // A PNG signature and header start, then noise.
        std::ofstream f(corrupt, std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        f.write(reinterpret_cast<const char*>(head), sizeof(head));
        for (int i = 0; i < 300; i++) f.put(static_cast<char>(i * 37));
    }
    const std::string text = dir.file("notes.png");
    std::ofstream(text) << "not an image\n";
    const std::string empty = dir.file("empty.jpg");
    std::ofstream(empty).close();
    const std::string missing = dir.file("missing.png");

    // An image that holds something keeps it when a load fails.
    std::vector<unsigned char> px(static_cast<size_t>(3 * 2 * 4), 9);
    for (const std::string& path : {missing, corrupt, text, empty}) {
        ofImage img;
        img.setFromPixels(px.data(), 3, 2);
        bool ok = true;
        const std::string out = loadLogged(img, path, ok);
        EXPECT_FALSE(ok) << path;
        EXPECT_EQ(out.rfind("OF_ERROR: ", 0), 0u) << out;
        EXPECT_NE(out.find(path), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
        EXPECT_EQ(img.getWidth(), 3) << path;
        EXPECT_EQ(img.getHeight(), 2) << path;
        EXPECT_EQ(img.getPixels()[0], 9) << path;
    }
}

TEST_F(Image, GrabScreenThenDrawGivesThePixelsBack) {
    // A pattern of four coloured quarters.
    ofSetColor(255, 0, 0);
    ofRect(100, 100, 20, 10);
    ofSetColor(0, 255, 0);
    ofRect(120, 100, 20, 10);
    ofSetColor(0, 0, 255);
    ofRect(100, 110, 20, 10);
    ofSetColor(255, 255, 0);
    ofRect(120, 110, 20, 10);

    ofImage img;
    img.grabScreen(100, 100, 40, 20);
    ASSERT_EQ(img.getWidth(), 40);
    ASSERT_EQ(img.getHeight(), 20);
    const unsigned char* p = img.getPixels();
    EXPECT_EQ(p[0], 255);  // top-left: red
    EXPECT_EQ(p[1], 0);
    const unsigned char* bottomRight = p + static_cast<ptrdiff_t>(19 * 40 + 39) * 4;
    EXPECT_EQ(bottomRight[0], 255);  // yellow
    EXPECT_EQ(bottomRight[1], 255);
    EXPECT_EQ(bottomRight[2], 0);

    // Drawn elsewhere at its own size in white: the same pixels.
    clearTo(0, 0, 0);
    ofSetColor(255, 255, 255);
    img.draw(500, 300);
    readFrame();
    for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 40; x++) {
            const Rgba got = pixel(500 + x, 300 + y);
            const unsigned char* want = p + static_cast<ptrdiff_t>(y * 40 + x) * 4;
            ASSERT_EQ(got.r, want[0]) << x << "," << y;
            ASSERT_EQ(got.g, want[1]) << x << "," << y;
            ASSERT_EQ(got.b, want[2]) << x << "," << y;
        }
    }
    const LitBox box = litBox();
    EXPECT_EQ(box.count, 40 * 20);

    // Drawn at twice the size, it covers twice the box; tinted, it is darker.
    clearTo(0, 0, 0);
    ofSetColor(128, 128, 128);
    img.draw(200, 200, 80, 40);
    readFrame();
    const LitBox big = litBox();
    EXPECT_EQ(big.left, 200);
    EXPECT_EQ(big.top, 200);
    EXPECT_EQ(big.width(), 80);
    EXPECT_EQ(big.height(), 40);
    EXPECT_NEAR(pixel(205, 205).r, 128, 1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is off again for the next shapes";

    // Grabbing nothing leaves an empty image that draws nothing.
    img.grabScreen(0, 0, 0, 10);
    EXPECT_EQ(img.getWidth(), 0);
    EXPECT_EQ(img.getPixels(), nullptr);
    clearTo(0, 0, 0);
    img.draw(0, 0);
    readFrame();
    EXPECT_EQ(litBox().count, 0);
}

// An image wider or taller than GL's largest texture would draw as a bare
// rectangle of the current colour: it is refused with one error line, however
// often it is drawn, and a smaller image drawn after it shows.
TEST_F(Image, LargerThanTheLargestTextureIsRefusedWithOneError) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    const std::vector<unsigned char> white(static_cast<size_t>(largest + 1) * 4, 255);
    for (const bool wide : {true, false}) {
        ofImage img;
        img.setFromPixels(white.data(), wide ? largest + 1 : 1, wide ? 1 : largest + 1);
        clearTo(0, 0, 0);
        testing::internal::CaptureStdout();
        img.draw(10, 10, 50, 50);
        img.draw(10, 10, 50, 50);
        const std::string log = testing::internal::GetCapturedStdout();
        readFrame();
        EXPECT_EQ(litBox().count, 0) << (wide ? "wide" : "tall");
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.rfind("OF_ERROR: ofImage: ", 0), 0u) << log;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        img.setFromPixels(white.data(), 2, 2);
        img.draw(10, 10, 50, 50);
        readFrame();
        EXPECT_EQ(litBox().count, 50 * 50) << "the same image at a size GL takes";
    }
}

namespace {

// Draws an image in white on black and compares the whole frame with what it
// should show: the wanted pixels in the image's box, black everywhere else.
class ImageRedraw : public DrawTest {
protected:
    // Pixels that differ from want (w x h RGBA, top row first) drawn at
    // (x, y); a lit pixel outside that box counts too.
    long wrongPixels(ofImage& img, int x, int y, const std::vector<unsigned char>& want, int w, int h) {
        clearTo(0, 0, 0);
        ofSetColor(255, 255, 255);
        img.draw(static_cast<float>(x), static_cast<float>(y));
        readFrame();
        long wrong = 0;
        for (int py = 0; py < kH; py++) {
            for (int px = 0; px < kW; px++) {
                const Rgba got = pixel(px, py);
                if (px < x || px >= x + w || py < y || py >= y + h) {
                    wrong += lit(px, py) ? 1 : 0;
                    continue;
                }
                const unsigned char* p = &want[(static_cast<size_t>(py - y) * w + (px - x)) * 4];
                wrong += (got.r != p[0] || got.g != p[1] || got.b != p[2]) ? 1 : 0;
            }
        }
        return wrong;
    }
};

}  // namespace

TEST_F(ImageRedraw, EveryChangeOfThePixelsShowsInTheNextDraw) {
    TempDir dir;
    ofImage img;
    std::vector<unsigned char> want = seededPattern(40, 30, 1);
    img.setFromPixels(want.data(), 40, 30);
    EXPECT_EQ(wrongPixels(img, 100, 80, want, 40, 30), 0) << "first upload";
    EXPECT_EQ(wrongPixels(img, 100, 80, want, 40, 30), 0) << "drawn again unchanged";

    // The same size (the texture is updated in place), then other sizes (it
    // is made again: also at the same width), then the first size once more.
    const int sizes[][2] = {{40, 30}, {40, 30}, {40, 77}, {40, 30}, {17, 53}, {64, 8}, {40, 30}};
    int seed = 2;
    for (const auto& size : sizes) {
        want = seededPattern(size[0], size[1], seed);
        img.setFromPixels(want.data(), size[0], size[1]);
        EXPECT_EQ(wrongPixels(img, 300, 200, want, size[0], size[1]), 0)
            << "setFromPixels " << size[0] << "x" << size[1] << " seed " << seed;
        seed++;
    }

    // Loaded from files: one of the same size as the texture, one of another,
    // and a load that fails, which keeps what was shown.
    for (const auto& size : {std::array<int, 2>{64, 8}, std::array<int, 2>{64, 8}, std::array<int, 2>{23, 19}}) {
        const std::vector<unsigned char> filePixels = seededPattern(size[0], size[1], seed);
        ofImage writer;
        writer.setFromPixels(filePixels.data(), size[0], size[1]);
        const std::string path = dir.file("frame" + std::to_string(seed) + ".png");
        ASSERT_TRUE(writer.saveImage(path));
        ASSERT_TRUE(img.loadImage(path));
        want = filePixels;
        EXPECT_EQ(wrongPixels(img, 500, 100, want, size[0], size[1]), 0)
            << "loadImage " << size[0] << "x" << size[1] << " seed " << seed;
        seed++;
    }
    bool ok = true;
    loadLogged(img, dir.file("missing.png"), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(wrongPixels(img, 500, 100, want, 23, 19), 0) << "after a failed load";

    // Grabbed into the same image: a drawn pattern, then another in its place.
    for (int round = 0; round < 2; round++) {
        const std::vector<unsigned char> shown = seededPattern(23, 19, seed++);
        ofImage source;
        source.setFromPixels(shown.data(), 23, 19);
        clearTo(0, 0, 0);
        ofSetColor(255, 255, 255);
        source.draw(10, 10);
        img.grabScreen(10, 10, 23, 19);
        EXPECT_EQ(wrongPixels(img, 700, 400, shown, 23, 19), 0) << "grabScreen, round " << round;
    }

    // Two images drawn in turn each keep their own texture.
    ofImage other;
    const std::vector<unsigned char> otherPixels = seededPattern(12, 12, seed++);
    other.setFromPixels(otherPixels.data(), 12, 12);
    want = seededPattern(23, 19, seed++);
    img.setFromPixels(want.data(), 23, 19);
    EXPECT_EQ(wrongPixels(other, 50, 50, otherPixels, 12, 12), 0);
    EXPECT_EQ(wrongPixels(img, 60, 60, want, 23, 19), 0);
    EXPECT_EQ(wrongPixels(other, 50, 50, otherPixels, 12, 12), 0);
}
