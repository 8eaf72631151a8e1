// Vector files at their limits, with no GL context: shapes whose numbers are
// not finite are left out of the SVG and the PDF as the screen leaves them
// out (and what is drawn after them stays), and an image drawn many times is
// kept once and referred to from each draw. The files are rasterised by
// rsvg-convert and pdftoppm and their pixels read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "vector/ofPdfWriter.h"
#include "vector/ofSvgWriter.h"
#include "vector/ofVectorRenderer.h"

namespace {

// The frame's size, which is also the size the rasterised files must come back at; kW doubles as
// the row length when at() indexes the pixels.
constexpr int kW = 200;
constexpr int kH = 100;
const float kNaN = std::nanf("");
const float kInf = INFINITY;

// The search resumes one character after each match, so overlapping matches count too, and a tag
// prefix also counts any longer tag name that begins with it.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// A file that cannot be opened reads as an empty string, so a caller that must tell a missing file
// from an empty one has to check that separately.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own renderer and its own folder under /tmp. With vec as the current
// renderer, the global drawing calls are recorded in vec.frame(), which the tests inspect and hand
// to the two writers.
class VectorLimits : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vector-limits-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ofSetCurrentRenderer(&vec);
        startFrame();
    }
    void TearDown() override {
        ofFill();
        ofDisableAlphaBlending();
        // vec is a member and dies with the fixture, so the global pointer must be cleared here or
        // it would dangle into the next test.
        ofSetCurrentRenderer(nullptr);
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // Tests that loop over cases call this again before each one, so that shapes, images and
    // colour from the case before do not count in the next. The black clear is what appears in the
    // SVG as the background rect, the first of the two rects the tests expect.
    void startFrame() {
        vec.viewport(kW, kH);
        const float black[4] = {0, 0, 0, 1};
        vec.clear(black);
        vec.setupScreen(kW, kH);
        ofFill();
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
    }
    // The file rasterised at the frame's size, as RGBA; empty (with the
    // rasteriser's complaint recorded as a failure) when it cannot be.
    std::vector<unsigned char> rasterise(const std::string& path) {
        const std::string png = path + ".png";
        const std::string errors = path + ".err";
        std::string command;
        // Anything not ending in .svg is taken for a PDF. The length is tested first because
        // size() - 4 is unsigned and would wrap for a shorter path.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
            command = "rsvg-convert -w " + std::to_string(kW) + " -h " + std::to_string(kH) + " '" + path + "' -o '" +
                      png + "' 2>'" + errors + "'";
        } else {
            // At 72 dpi one PDF point becomes one pixel, so the page size can be compared with kW
            // and kH directly. With -singlefile no page number is added and pdftoppm appends .png
            // to the output root, which gives the same name as png above.
            command = "pdftoppm -r 72 -png -singlefile '" + path + "' '" + path + "' 2>'" + errors + "'";
        }
        const int status = std::system(command.c_str());
        const std::string complaint = readAll(errors);
        EXPECT_EQ(status, 0) << command << ": " << complaint;
        // A rasteriser can warn and still exit with 0, so any text on its error stream fails the
        // test as well.
        EXPECT_EQ(complaint, "") << "the rasteriser complained of " << path;
        std::vector<unsigned char> rgba;
        int w = 0;
        int h = 0;
        // This function returns a value, so it cannot use the ASSERT macros. The empty result
        // stands in for them: callers assert that it is not empty before at() takes an address
        // inside it.
        if (status != 0 || !ofLoadImagePixels(png.c_str(), rgba, w, h)) return {};
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgba;
    }
    // Rows run from the top, four bytes a pixel: (160, 50) is byte (50 * 200 + 160) * 4 = 40640.
    // Nothing is range checked, so x must stay below kW and y below kH.
    static const unsigned char* at(const std::vector<unsigned char>& rgba, int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
    }

    std::string dir;
    ofVectorRenderer vec;
};

TEST_F(VectorLimits, ShapesThatAreNotFiniteAreLeftOutOfBothFilesAndWhatFollowsStays) {
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a circle at NaN", [] { ofCircle(kNaN, 20, 5); }},
        {"a circle of infinite radius", [] { ofCircle(20, 20, kInf); }},
        {"an ellipse turned by NaN degrees",
         [] {
             // Here the NaN is in the transform while the ellipse's own numbers are finite. The
             // push and pop keep it away from the red square drawn afterwards.
             ofPushMatrix();
             ofTranslate(50, 50);
             ofRotate(kNaN);
             ofEllipse(0, 0, 30, 10);
             ofPopMatrix();
         }},
        {"a rect of NaN width", [] { ofRect(10, 10, kNaN, 20); }},
        {"a line to infinity", [] { ofLine(10, 10, 50, kInf); }},
        {"an outlined rect at -infinity",
         [] {
             // Filling is turned on again below because the red square that follows must be solid
             // for its centre pixel to be red.
             ofNoFill();
             ofRect(-kInf, 10, 20, 20);
             ofFill();
         }},
        {"an image scaled by NaN",
         [] {
             const unsigned char px[4] = {0, 255, 0, 255};
             ofImage img;
             img.setFromPixels(px, 1, 1);
             img.draw(10, 10, kNaN, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFrame();
        c.draw();
        // Drawn after it: a red square that must be in both files.
        ofSetColor(255, 0, 0);
        ofRect(150, 40, 20, 20);
        const std::string svg = ofSvgDocument(vec.frame(), 0.0);
        EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
        // A NaN or infinite rect that was written after all would make this three, even if the
        // rasteriser ignored it.
        EXPECT_EQ(countOf(svg, "<rect"), 2) << "the background and the red square:\n" << svg;

        const std::string svgPath = dir + "/frame.svg";
        const std::string pdfPath = dir + "/frame.pdf";
        std::string error;
        ASSERT_TRUE(ofWriteSvg(svgPath, vec.frame(), 0.0, &error)) << error;
        ASSERT_TRUE(ofWritePdf(pdfPath, {&vec.frame()}, 0.0, &error)) << error;
        for (const std::string& path : {svgPath, pdfPath}) {
            const std::vector<unsigned char> rgba = rasterise(path);
            ASSERT_FALSE(rgba.empty()) << path;
            // The centre of the square, which covers x 150 to 170 and y 40 to 60, so edge
            // smoothing cannot touch it.
            const unsigned char* red = at(rgba, 160, 50);
            EXPECT_TRUE(red[0] == 255 && red[1] == 0 && red[2] == 0)
                << path << ": the red square is (" << int(red[0]) << "," << int(red[1]) << "," << int(red[2]) << ")";
            // Far from the square and black in the background; a bad shape spread over the whole
            // page would show up here.
            const unsigned char* elsewhere = at(rgba, 100, 90);
            EXPECT_TRUE(elsewhere[0] == 0 && elsewhere[1] == 0 && elsewhere[2] == 0) << path << ": nothing else drawn";
        }
    }
}

TEST_F(VectorLimits, ASegmentThatIsNotFiniteGoesAloneAndAStripWithOneGoesWhole) {
    // Four vertices make two separate segments: (10,10) to (60,10) is kept and (10,30) to (NaN,30)
    // is dropped.
    const float lines[8] = {10, 10, 60, 10, 10, 30, kNaN, 30};
    ofDrawVertexArray(lines, 4, OF_PRIMITIVE_LINES, false);
    // The first segment is finite, yet one bad vertex drops the entire strip, so no polyline is
    // expected below.
    const float strip[6] = {10, 60, 60, 60, 80, kInf};
    ofDrawVertexArray(strip, 3, OF_PRIMITIVE_LINE_STRIP, false);
    const float points[4] = {kNaN, 5, 100, 50};
    ofDrawVertexArray(points, 2, OF_PRIMITIVE_POINTS, false);
    const std::string svg = ofSvgDocument(vec.frame(), 0.0);
    EXPECT_EQ(countOf(svg, "<line"), 1) << svg;
    EXPECT_NE(svg.find("<line x1=\"10\" y1=\"10\" x2=\"60\" y2=\"10\""), std::string::npos) << svg;
    EXPECT_EQ(countOf(svg, "<polyline"), 0) << svg;
    // A point is written as a small rect, so the finite one at (100,50) adds one to the background
    // and the NaN one adds none.
    EXPECT_EQ(countOf(svg, "<rect"), 2) << "the background and the one point:\n" << svg;
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
}

TEST_F(VectorLimits, AnImageDrawnManyTimesIsKeptOnceInTheFrameAndInBothFiles) {
    // Opaque pixels, so that the PDF has no soft mask image beside each.
    std::vector<unsigned char> px(std::size_t{16} * 16 * 4);
    // The cast wraps modulo 256, for example i = 52 gives 260 and is stored as 4, which keeps the
    // colours varied.
    for (std::size_t i = 0; i < px.size(); i++) px[i] = (i % 4 == 3) ? 255 : static_cast<unsigned char>(i * 5);
    ofImage img;
    img.setFromPixels(px.data(), 16, 16);
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; i++) {
        // A grid of 20 by 20 draws. The last, i = 399, lands at (190, 95) and its 8 pixels of
        // height run past the bottom edge at 100; it still has to be counted as a shape.
        const int column = i % 20;
        const int row = i / 20;
        img.draw(static_cast<float>(column * 10), static_cast<float>(row * 5), 8, 8);
    }
    ASSERT_EQ(vec.frame().images.size(), 1u);
    // The background does not count among the shapes, so the number equals the draws exactly.
    ASSERT_EQ(vec.frame().shapes.size(), static_cast<std::size_t>(kDraws));

    const std::string svg = ofSvgDocument(vec.frame(), 0.0);
    EXPECT_EQ(countOf(svg, "<image"), 1);
    EXPECT_EQ(countOf(svg, "<use xlink:href=\"#image-0\""), kDraws);
    EXPECT_EQ(countOf(svg, "base64,"), 1);

    const std::string pdfPath = dir + "/images.pdf";
    std::string error;
    ASSERT_TRUE(ofWritePdf(pdfPath, {&vec.frame()}, 0.0, &error)) << error;
    const std::string pdf = readAll(pdfPath);
    // A soft mask would be a second image object and match this text too, which is why the pixels
    // are opaque.
    EXPECT_EQ(countOf(pdf, "/Subtype /Image"), 1) << "one image object for " << kDraws << " draws";
}

TEST_F(VectorLimits, ImagesAreOneWhenTheirTintedPixelsAreTheSame) {
    const unsigned char a[8] = {200, 100, 50, 255, 10, 20, 30, 255};
    // Differs from a in a single byte, the last blue value, 31 instead of 30.
    const unsigned char b[8] = {200, 100, 50, 255, 10, 20, 31, 255};
    struct Case {
        const char* what;
        std::function<void(ofImage&)> second;  // the second draw, after one plain draw of a
        std::size_t images;
    };
    const Case cases[] = {
        {"the same image again", [](ofImage& img) { img.draw(50, 50, 20, 10); }, 1},
        {"another image of the same pixels",
         [&a](ofImage&) {
             // A separate object with equal bytes and size must share the kept image, so sharing
             // goes by content and not by object.
             ofImage other;
             other.setFromPixels(a, 2, 1);
             other.draw(50, 50);
         },
         1},
        {"the same image tinted",
         [](ofImage& img) {
             // Roughly halves the red channel, so the same source gives different pixels and needs
             // a second kept image.
             ofSetColor(128, 255, 255);
             img.draw(50, 50);
             ofSetColor(255, 255, 255);
         },
         2},
        {"the same image with new pixels",
         [&b](ofImage& img) {
             // The same object now holds other pixels; matching by object would wrongly reuse the
             // image kept for the first draw.
             img.setFromPixels(b, 2, 1);
             img.draw(50, 50);
         },
         2},
        {"the same bytes in another shape",
         [&a](ofImage&) {
             ofImage other;
             // The same eight bytes as 1x2 instead of 2x1: the size has to be part of the
             // comparison.
             other.setFromPixels(a, 1, 2);
             other.draw(50, 50);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFrame();
        ofImage img;
        img.setFromPixels(a, 2, 1);
        img.draw(10, 10, 20, 10);
        c.second(img);
        EXPECT_EQ(vec.frame().images.size(), c.images);
        // Sharing an image must not merge the draws: both stay as shapes whatever the image count.
        ASSERT_EQ(vec.frame().shapes.size(), 2u);
        const std::string svg = ofSvgDocument(vec.frame(), 0.0);
        EXPECT_EQ(countOf(svg, "base64,"), static_cast<int>(c.images)) << svg;
    }
}

TEST_F(VectorLimits, EachUseOfAKeptImageLandsWhereItWasDrawn) {
    // A red 2x2 image at two places and scales: both show in both files.
    const unsigned char red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    ofImage img;
    img.setFromPixels(red, 2, 2);
    img.draw(10, 10, 20, 20);
    img.draw(120, 40, 40, 40);
    ASSERT_EQ(vec.frame().images.size(), 1u);
    const std::string svgPath = dir + "/two.svg";
    const std::string pdfPath = dir + "/two.pdf";
    std::string error;
    ASSERT_TRUE(ofWriteSvg(svgPath, vec.frame(), 0.0, &error)) << error;
    ASSERT_TRUE(ofWritePdf(pdfPath, {&vec.frame()}, 0.0, &error)) << error;
    for (const std::string& path : {svgPath, pdfPath}) {
        const std::vector<unsigned char> rgba = rasterise(path);
        ASSERT_FALSE(rgba.empty()) << path;
        // The centre of the first draw (10 to 30 both ways), then the centre and two points 5
        // pixels in from opposite corners of the second (x 120 to 160, y 40 to 80). A second use
        // drawn at the first one's scale would miss (155, 75).
        const int inside[][2] = {{20, 20}, {140, 60}, {125, 45}, {155, 75}};
        for (const auto& p : inside) {
            const unsigned char* c = at(rgba, p[0], p[1]);
            EXPECT_TRUE(c[0] > 240 && c[1] < 15 && c[2] < 15) << path << " at " << p[0] << "," << p[1];
        }
        // Points 5 pixels beyond an edge, right of the first draw and left of and below the
        // second, and one in the gap between them, to catch a use that is too large or shifted.
        const int outside[][2] = {{35, 20}, {115, 60}, {140, 85}, {60, 60}};
        for (const auto& p : outside) {
            const unsigned char* c = at(rgba, p[0], p[1]);
            EXPECT_TRUE(c[0] < 15 && c[1] < 15 && c[2] < 15) << path << " at " << p[0] << "," << p[1];
        }
    }
}

}  // namespace
