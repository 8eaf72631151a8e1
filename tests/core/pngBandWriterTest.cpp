// The band-by-band PNG writer: rows given in bands of any height make the
// same picture as one whole write, the print resolution lands in pHYs, and a
// failure or an abort leaves nothing at the path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/ofImageFile.h"
#include "graphics/ofPngBandWriter.h"

namespace {

// Gives each test a fresh folder of its own, so that file names cannot collide between runs and
// the number of files left behind can be checked. The writers' paths all start from dir.
class PngBands : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/png-band-test-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    // The negation uses system's result, because a cast to void alone does not silence GCC's
    // unused-result warning.
    void TearDown() override { (void)!system(("rm -rf " + dir).c_str()); }

    // Everything in the folder: no temporary may stay behind.
    int filesInDir() const {
        // The shell writes its count into the very folder being counted, so grep drops list.txt
        // from the listing. ls -A also shows names that start with a dot, so a hidden temporary
        // would count.
        const std::string list = dir + "/list.txt";
        (void)!system(("ls -A " + dir + " | grep -v list.txt | wc -l > " + list).c_str());
        std::ifstream in(list);
        // Stays -1 if no number can be read, which matches no expected count.
        int n = -1;
        in >> n;
        return n;
    }

    std::string dir;
};

// A picture whose every pixel differs from its neighbours.
std::vector<unsigned char> pattern(int w, int h) {
    // Widening before the product keeps the whole size computation out of int.
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Four bytes a pixel, rows packed without padding: in a picture 37 wide, pixel (2, 1)
            // starts at (37 + 2) * 4 = 156.
            unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // The cast wraps at 256: at x = 36, y = 28 the sum is 280 and the byte is 24.
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 13);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = 255;
        }
    return px;
}

TEST_F(PngBands, BandsOfAnyHeightMakeTheWholePicture) {
    // 29 rows do not divide by 5, so that band height ends on a shorter band; height 1 takes 29
    // calls and height 29 a single one.
    const int w = 37;
    const int h = 29;
    const std::vector<unsigned char> px = pattern(w, h);
    for (const int band : {1, 5, 29}) {
        const std::string path = dir + "/bands-" + std::to_string(band) + ".png";
        ofPngBandWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, w, h, 0.0, &error)) << error;
        for (int y = 0; y < h; y += band) {
            // With bands of 5, the one at y = 25 would reach row 30, so only the 4 rows left are
            // passed.
            const int rows = y + band <= h ? band : h - y;
            ASSERT_TRUE(writer.writeRows(&px[static_cast<std::size_t>(y) * w * 4], rows, &error)) << error;
            struct stat st {};
            // A non-zero stat means there is no file. This also runs after the last band, so the
            // picture may appear only through finish().
            EXPECT_NE(stat(path.c_str(), &st), 0) << "nothing at the path before the last row";
        }
        ASSERT_TRUE(writer.finish(&error)) << error;
        std::vector<unsigned char> back;
        int bw = 0;
        int bh = 0;
        ASSERT_TRUE(ofLoadImagePixels(path.c_str(), back, bw, bh));
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        // PNG is lossless, so the bytes must match exactly, in the same row and channel order.
        EXPECT_EQ(back, px) << "band " << band;
    }
    // One picture per band height; a fourth file would be a leftover temporary.
    EXPECT_EQ(filesInDir(), 3);
}

TEST_F(PngBands, TheDpiIsWrittenAsPixelsPerMetre) {
    const std::vector<unsigned char> px = pattern(4, 4);
    ofPngBandWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(dir + "/dpi.png", 4, 4, 300.0, &error)) << error;
    ASSERT_TRUE(writer.writeRows(px.data(), 4, &error));
    ASSERT_TRUE(writer.finish(&error));
    std::ifstream in(dir + "/dpi.png", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    // A chunk's data follow its four-letter type, hence at + 4. The nine bytes are two big-endian
    // numbers and a unit byte; the explicit length 9 keeps the string from ending at its first
    // zero byte.
    const std::size_t at = bytes.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    // 300 / 0.0254 = 11811 per metre (0x00002e23) on both axes, unit metre.
    EXPECT_EQ(bytes.substr(at + 4, 9), std::string("\x00\x00\x2e\x23\x00\x00\x2e\x23\x01", 9));
}

// Each case has its own block, so its writer is destroyed before the folder is counted at the end.
TEST_F(PngBands, FailuresLeaveNothingAndSayOneLine) {
    std::string error;
    {
        ofPngBandWriter writer;
        EXPECT_FALSE(writer.open(dir + "/no/such/folder.png", 4, 4, 0.0, &error));
        EXPECT_NE(error.find("cannot create " + dir + "/no/such/folder.png"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    const std::vector<unsigned char> px = pattern(4, 4);
    {
        ofPngBandWriter writer;
        ASSERT_TRUE(writer.open(dir + "/short.png", 4, 4, 0.0, &error));
        ASSERT_TRUE(writer.writeRows(px.data(), 3, &error));
        EXPECT_FALSE(writer.finish(&error)) << "a row is missing";
        EXPECT_NE(error.find("rows are missing"), std::string::npos) << error;
    }
    {
        ofPngBandWriter writer;
        ASSERT_TRUE(writer.open(dir + "/long.png", 4, 2, 0.0, &error));
        // Three rows do not fit a height of 2. The buffer itself holds four, so the call never
        // points past its end.
        EXPECT_FALSE(writer.writeRows(px.data(), 3, &error));
    }
    {
        ofPngBandWriter writer;
        ASSERT_TRUE(writer.open(dir + "/aborted.png", 4, 4, 0.0, &error));
        ASSERT_TRUE(writer.writeRows(px.data(), 2, &error));
        writer.abort();
    }
    {
        ofPngBandWriter writer;  // dropped unfinished
        ASSERT_TRUE(writer.open(dir + "/dropped.png", 4, 4, 0.0, &error));
    }
    {
        ofPngBandWriter writer;
        EXPECT_FALSE(writer.open(dir + "/empty.png", 0, 4, 0.0, &error));
    }
    // Covers all the cases above at once: refused, short, overfull, aborted and dropped pictures.
    EXPECT_EQ(filesInDir(), 0);
}

}  // namespace
