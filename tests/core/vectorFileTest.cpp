// The vector renderer and its writers with no GL context: what each drawing
// call becomes in the SVG (one element, filled or stroked, never both; true
// circles and ellipses under transforms; open outlines never filled; layers
// by colour; the background first), the winding rules kept, the PDF's pages,
// and the all-or-nothing writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofStyle.h"
#include "graphics/ofTransform.h"
#include "vector/ofPdfWriter.h"
#include "vector/ofSvgWriter.h"
#include "vector/ofVectorFile.h"
#include "vector/ofVectorLayers.h"
#include "vector/ofVectorRenderer.h"

namespace {

// Draws through the global functions into an ofVectorRenderer and checks the result at two levels:
// the shapes held in its frame, and the SVG or PDF written from that frame. VectorFrame installs
// the renderer and sets the shared style to known values, and VectorFiles adds a temporary
// directory for the writers. Tests that draw several cases call viewport and then setupScreen
// before each one, which starts the frame's shape list afresh. Shapes are read through only(), the
// document's text through svg(), shapeLines() and countOf().
constexpr int kW = 200;
constexpr int kH = 100;

class VectorFrame : public testing::Test {
protected:
    void SetUp() override {
        ofSetCurrentRenderer(&vec);
        vec.viewport(kW, kH);
        const float black[4] = {0, 0, 0, 1};
        // Gives the frame a background, which the layer test expects to find in the document.
        vec.clear(black);
        vec.setupScreen(kW, kH);
        ofFill();
        ofDisableSmoothing();
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
        ofSetCircleResolution(40);
    }
    void TearDown() override {
        ofFill();
        ofDisableAlphaBlending();
        // The winding test writes this global field directly. Resetting it here also covers a test
        // that a failed ASSERT_ ends early.
        currentStyle.windingMode = OF_POLY_WINDING_ODD;
        // The renderer is destroyed with the fixture, so the global pointer must not outlive it.
        ofSetCurrentRenderer(nullptr);
    }

    // The reference points into the frame's own list: read it before the next drawing or setup
    // call changes that list.
    const ofVectorShape& only() {
        EXPECT_EQ(vec.frame().shapes.size(), 1u);
        return vec.frame().shapes.back();
    }
    std::string svg() { return ofSvgDocument(vec.frame(), 0.0); }

    ofVectorRenderer vec;
};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// The lines of the document that draw something (not the XML head, the
// groups or the background).
std::vector<std::string> shapeLines(const std::string& doc) {
    std::vector<std::string> lines;
    std::istringstream in(doc);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. It relies on the writer putting each element on a line of its own.
        if (line.rfind("<?xml", 0) == 0 || line.rfind("<svg", 0) == 0 || line.rfind("</svg", 0) == 0 ||
            line.rfind("<g ", 0) == 0 || line.rfind("</g", 0) == 0 ||
            line.find("id=\"background\"") != std::string::npos)
            continue;
        lines.push_back(line);
    }
    return lines;
}

TEST_F(VectorFrame, CirclesAndEllipsesAreTrueCurvesThroughTheTransforms) {
    struct Case {
        const char* what;
        // Scale factors and a turn, applied about the shape's own centre. A factor may be
        // negative: the mirrored circle must still come out with a positive radius of 10.
        float sx, sy, degrees;
        float rx, ry;
        // How the SVG line must begin, which tells a circle from an ellipse.
        const char* element;
        float wantRx, wantRy;
    };
    const Case cases[] = {
        {"plain circle", 1, 1, 0, 10, 10, "<circle", 10, 10},
        {"uniform scale", 2, 2, 0, 10, 10, "<circle", 20, 20},
        {"rotated circle stays a circle", 1, 1, 30, 10, 10, "<circle", 10, 10},
        {"non-uniform scale: an ellipse", 3, 1, 0, 10, 10, "<ellipse", 30, 10},
        {"ellipse call", 1, 1, 0, 20, 6, "<ellipse", 20, 6},
        {"mirrored circle", -1, 1, 0, 10, 10, "<circle", 10, 10},
    };
    for (const Case& c : cases) {
        vec.viewport(kW, kH);
        vec.setupScreen(kW, kH);
        ofPushMatrix();
        // Set first, so applied last: the shape is scaled and turned about the origin and then
        // moved, and the centre is (100, 50) in every case.
        ofTranslate(100, 50);
        ofRotate(c.degrees);
        ofScale(c.sx, c.sy);
        // The call takes full width and height, so the radii are doubled: 20 and 6 are passed as
        // 40 and 12.
        ofEllipse(0, 0, 2 * c.rx, 2 * c.ry);
        ofPopMatrix();
        const ofVectorShape& s = only();
        EXPECT_EQ(s.kind, OF_VECTOR_ELLIPSE) << c.what;
        EXPECT_NEAR(s.cx, 100, 1e-3) << c.what;
        EXPECT_NEAR(s.cy, 50, 1e-3) << c.what;
        // Larger is compared with larger and smaller with smaller, so it does not matter which
        // axis the renderer stores as rx.
        EXPECT_NEAR(std::fmax(s.rx, s.ry), std::fmax(c.wantRx, c.wantRy), 1e-3) << c.what;
        EXPECT_NEAR(std::fmin(s.rx, s.ry), std::fmin(c.wantRx, c.wantRy), 1e-3) << c.what;
        const std::vector<std::string> lines = shapeLines(svg());
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].rfind(c.element, 0), 0u) << c.what << ": " << lines[0];
    }
}

TEST_F(VectorFrame, AnEllipseTurnedByTheTransformKeepsItsAxes) {
    ofPushMatrix();
    ofTranslate(100, 50);
    ofRotate(30);
    // The scale acts before the turn: the circle of radius 10 becomes 20 by 10 along x, and that
    // long axis is then turned to 30 degrees.
    ofScale(2, 1);
    ofCircle(0, 0, 10);
    ofPopMatrix();
    const ofVectorShape& s = only();
    EXPECT_NEAR(s.rx, 20, 1e-3);
    EXPECT_NEAR(s.ry, 10, 1e-3);
    // The long axis along 30 degrees (y down: clockwise on screen), or the
    // same axis half a turn round.
    EXPECT_NEAR(std::fmod(s.angle + 360.0f, 180.0f), 30.0f, 1e-2);
    // Stricter than the check above: the text must say 30 and not 210, and the centre must be
    // written without decimals.
    EXPECT_NE(svg().find("rotate(30 100 50)"), std::string::npos) << svg();
}

TEST_F(VectorFrame, EachShapeIsOneElementFilledOrStrokedNeverBoth) {
    struct Case {
        const char* what;
        // Picks the fill mode before drawing and also which paint attributes the element must
        // carry.
        bool filled;
        void (*draw)();
        const char* element;
    };
    const Case cases[] = {
        {"filled rect", true, [] { ofRect(10, 20, 30, 40); }, "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\""},
        {"outlined rect", false, [] { ofRect(10, 20, 30, 40); }, "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\""},
        {"filled triangle", true, [] { ofTriangle(0, 0, 10, 0, 0, 10); }, "<polygon points=\"0,0 10,0 0,10\""},
        {"outlined triangle", false, [] { ofTriangle(0, 0, 10, 0, 0, 10); }, "<polygon points=\"0,0 10,0 0,10\""},
        {"line", false, [] { ofLine(1, 2, 3, 4); }, "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\""},
        {"outlined circle", false, [] { ofCircle(50, 50, 5); }, "<circle cx=\"50\" cy=\"50\" r=\"5\""},
        {"open polyline, fill mode off", false,
         [] {
             // Ended with false and not filled, the path must stay open: a polyline, where the
             // closed triangles give a polygon.
             ofBeginShape();
             ofVertex(0, 0);
             ofVertex(10, 5);
             ofVertex(20, 0);
             ofEndShape(false);
         },
         "<polyline points=\"0,0 10,5 20,0\""},
    };
    for (const Case& c : cases) {
        vec.viewport(kW, kH);
        vec.setupScreen(kW, kH);
        // Set for every case, because the mode left by the previous case would otherwise carry
        // over.
        c.filled ? ofFill() : ofNoFill();
        c.draw();
        const std::vector<std::string> lines = shapeLines(svg());
        ASSERT_EQ(lines.size(), 1u) << c.what;
        const std::string& line = lines[0];
        EXPECT_EQ(line.rfind(c.element, 0), 0u) << c.what << ": " << line;
        if (c.filled) {
            // White is the colour set in SetUp. The attributes are matched as one string, so their
            // order and spacing matter as well.
            EXPECT_NE(line.find("fill=\"#ffffff\" stroke=\"none\""), std::string::npos) << c.what << ": " << line;
        } else {
            EXPECT_NE(line.find("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1\""), std::string::npos)
                << c.what << ": " << line;
        }
    }
}

TEST_F(VectorFrame, LayersGroupShapesByColourInDrawingOrderAfterTheBackground) {
    ofSetColor(255, 0, 0);
    ofCircle(10, 10, 1);
    ofSetColor(0, 0, 255);
    ofCircle(20, 10, 1);
    // Back to the first colour: this circle must join the existing red layer and not open a third
    // one.
    ofSetColor(255, 0, 0);
    ofCircle(30, 10, 1);
    const std::string doc = svg();
    const std::size_t bg = doc.find("<rect id=\"background\"");
    const std::size_t red = doc.find("<g id=\"colour-ff0000\">");
    const std::size_t blue = doc.find("<g id=\"colour-0000ff\">");
    ASSERT_NE(bg, std::string::npos);
    ASSERT_NE(red, std::string::npos);
    ASSERT_NE(blue, std::string::npos);
    // Positions in the text stand for painting order, as SVG paints later elements on top. Layers
    // follow the first use of their colour.
    EXPECT_LT(bg, red);
    EXPECT_LT(red, blue);
    EXPECT_EQ(countOf(doc, "<g "), 2);
    // Both red circles in the red layer, in the order drawn.
    const std::size_t first = doc.find("cx=\"10\"");
    const std::size_t third = doc.find("cx=\"30\"");
    EXPECT_LT(red, first);
    EXPECT_LT(first, third);
    // Grouping wins over drawing order here: the circle drawn third is written before the blue one
    // drawn second.
    EXPECT_LT(third, blue);
    EXPECT_EQ(countOf(doc, "<circle"), 3);
}

TEST_F(VectorFrame, AClearDropsWhatCameBeforeAndSetsTheBackground) {
    ofCircle(10, 10, 1);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // Clearing in the middle of a frame discards the circle, so the rectangle is the one shape
    // left.
    vec.clear(grey);
    ofRect(0, 0, 5, 5);
    EXPECT_EQ(vec.frame().shapes.size(), 1u);
    // The grey is 0.5 * 255 = 127.5, rounded up to 128, which is 80 in hexadecimal.
    EXPECT_NE(svg().find("id=\"background\" x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#808080\""),
              std::string::npos);
}

TEST_F(VectorFrame, AlphaShowsOnlyWhereBlendingIsOn) {
    ofSetColor(255, 0, 0, 128);
    ofRect(0, 0, 5, 5);
    // The colour's alpha of 128 is already set, yet it must leave no trace while blending is off.
    EXPECT_EQ(countOf(svg(), "opacity"), 0) << "blending off: drawn opaque, as GL does";
    ofEnableAlphaBlending();
    ofRect(0, 0, 5, 5);
    const std::string doc = svg();
    // 128 / 255 is written as 0.502. The first rectangle is still in the frame, so a count of one
    // shows that it stayed opaque.
    EXPECT_EQ(countOf(doc, "fill-opacity=\"0.502\""), 1) << doc;
    // Alpha is part of the layer's name, in hexadecimal: 128 is a80.
    EXPECT_NE(doc.find("<g id=\"colour-ff0000-a80\">"), std::string::npos) << doc;
}

TEST_F(VectorFrame, WindingRulesAndHolesAreKept) {
    // A pentagram: winding 1 in the points, 2 in the middle pentagon.
    auto star = [] {
        ofBeginShape();
        for (int i = 0; i < 5; i++) {
            // Starts at the top (-90 degrees, y down) and steps 144 degrees, two fifths of a turn,
            // so every second corner of a pentagon is visited and the edges cross.
            const double a = -1.5707963 + i * 2.0 * 2.0 * 3.14159265 / 5.0;
            ofVertex(static_cast<float>(100 + 40 * std::cos(a)), static_cast<float>(50 + 40 * std::sin(a)));
        }
        ofEndShape(true);
    };
    struct Case {
        int rule;
        bool evenOdd;
        std::size_t contours;
        // The star's outline has its 5 tips and the 5 points where edges cross, 10 in all. The
        // middle pentagon has just the 5 crossings.
        std::size_t vertices;
    };
    const Case cases[] = {
        {OF_POLY_WINDING_ODD, true, 1, 5},           // as drawn; the fill rule makes the hole
        {OF_POLY_WINDING_NONZERO, false, 1, 5},      // as drawn, no hole
        {OF_POLY_WINDING_POSITIVE, false, 1, 10},    // the star's outline (orientation as drawn)
        {OF_POLY_WINDING_ABS_GEQ_TWO, false, 1, 5},  // the middle pentagon only
    };
    for (const Case& c : cases) {
        vec.viewport(kW, kH);
        vec.setupScreen(kW, kH);
        // Must be set before the star is drawn, as the rule decides which outline is stored.
        currentStyle.windingMode = c.rule;
        star();
        const ofVectorShape& s = only();
        EXPECT_EQ(s.evenOdd, c.evenOdd) << c.rule;
        EXPECT_EQ(s.starts.size(), c.contours) << c.rule;
        // Coordinates lie flat as x, y pairs, so half their number is the number of vertices.
        EXPECT_EQ(s.xy.size() / 2, c.vertices) << c.rule;
        EXPECT_TRUE(s.filled) << c.rule;
    }
    currentStyle.windingMode = OF_POLY_WINDING_ODD;
    vec.viewport(kW, kH);
    vec.setupScreen(kW, kH);
    // Drawn again under the odd rule, because the last case left a shape made under another one.
    star();
    EXPECT_NE(svg().find("fill-rule=\"evenodd\""), std::string::npos);
}

TEST_F(VectorFrame, BitmapTextIsTheOutlineOfItsPixelsOnThePixelGrid) {
    // Fractional on purpose: the position must round to (20, 30) before the pixels are outlined.
    ofDrawBitmapString("I", 20.4f, 30.4f);
    const ofVectorShape& s = only();
    ASSERT_EQ(s.kind, OF_VECTOR_PATH);
    EXPECT_TRUE(s.filled);
    ASSERT_FALSE(s.starts.empty());
    // Each bound starts far outside the drawing, so the first corner replaces it.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (std::size_t i = 0; i < s.xy.size(); i += 2) {
        EXPECT_EQ(s.xy[i], std::floor(s.xy[i])) << "corners on whole pixels";
        EXPECT_EQ(s.xy[i + 1], std::floor(s.xy[i + 1]));
        left = std::fmin(left, s.xy[i]);
        right = std::fmax(right, s.xy[i]);
        top = std::fmin(top, s.xy[i + 1]);
        bottom = std::fmax(bottom, s.xy[i + 1]);
    }
    // The glyph lies in the 8-pixel cell that starts at the rounded x, and
    // above the rounded baseline but for the font's descent.
    EXPECT_GE(left, 20);
    EXPECT_LE(right, 28);
    EXPECT_LE(bottom, 30 + 3);
    EXPECT_GE(top, 30 - 11);
    EXPECT_GT(bottom - top, 5) << "an I is tall";
    // Two lines: the second one the font's 14 rows lower.
    vec.viewport(kW, kH);
    vec.setupScreen(kW, kH);
    // The whole-number origin equals the rounded one used above, so the two bottoms can be
    // compared. The frame has started afresh, so the copied bottom is used from here on and not s.
    ofDrawBitmapString("I\nI", 20, 30);
    float lowest = 0;
    // Odd indexes hold the y values. Y grows downwards, so the largest is the lowest edge of the
    // second line.
    for (std::size_t i = 1; i < only().xy.size(); i += 2) lowest = std::fmax(lowest, only().xy[i]);
    EXPECT_EQ(lowest, bottom + 14);
}

TEST_F(VectorFrame, ImagesAreEmbeddedTintedAndPlaced) {
    const unsigned char px[2 * 1 * 4] = {200, 100, 50, 255, 10, 20, 30, 255};
    ofImage img;
    img.setFromPixels(px, 2, 1);
    // The tint multiplies each channel as a fraction of 255: 200 * 128 / 255 is about 100.4,
    // stored as 100, while green times 255 / 255 stays 100.
    ofSetColor(128, 255, 255);
    img.draw(10, 20, 40, 10);
    const ofVectorShape& s = only();
    ASSERT_EQ(s.kind, OF_VECTOR_IMAGE);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.rgba[0], 100) << "red halved by the tint";
    EXPECT_EQ(s.rgba[1], 100);
    // The matrix takes image pixels to window pixels: entries 0 and 3 scale x and y, here 40 / 2
    // and 10 / 1, and entries 4 and 5 hold the top left corner.
    EXPECT_NEAR(s.matrix[0], 20, 1e-3);  // 40 pixels for 2
    EXPECT_NEAR(s.matrix[3], 10, 1e-3);
    EXPECT_NEAR(s.matrix[4], 10, 1e-3);
    EXPECT_NEAR(s.matrix[5], 20, 1e-3);
    const std::string doc = svg();
    EXPECT_NE(doc.find("<image width=\"2\" height=\"1\""), std::string::npos) << doc;
    // The pixels travel inside the document as a data URI, so the SVG needs no image file beside
    // it.
    EXPECT_NE(doc.find("xlink:href=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos) << "PNG data";
}

TEST_F(VectorFrame, GlyphsAreTheirCoverageInTheColourAndPointsAreAsWideAsLines) {
    // A 4 x 2 atlas whose right half is one glyph.
    const unsigned char coverage[8] = {0, 0, 255, 128, 0, 0, 64, 0};
    const float xy[8] = {10, 20, 12, 20, 12, 22, 10, 22};
    // Across from 0.5 to 1 is columns 2 and 3 of the four, over both rows: coverage 255, 128 and
    // then 64, 0.
    const float uv[8] = {0.5f, 0, 1, 0, 1, 1, 0.5f, 1};
    ofTextureSlot atlas;
    ofSetColor(255, 0, 0, 255);
    vec.drawGlyphs(atlas, coverage, 4, 2, xy, uv, 1);
    const ofVectorShape& g = only();
    ASSERT_EQ(g.kind, OF_VECTOR_IMAGE);
    ASSERT_EQ(g.width, 2);
    ASSERT_EQ(g.height, 2);
    // Every pixel has the full drawing colour and only alpha varies, taking the coverage row by
    // row.
    const unsigned char want[16] = {255, 0, 0, 255, 255, 0, 0, 128, 255, 0, 0, 64, 255, 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(g.rgba.begin(), g.rgba.end()), std::vector<unsigned char>(want, want + 16));
    // Two atlas pixels cover two window pixels each way, so the scale is 1.
    EXPECT_NEAR(g.matrix[0], 1, 1e-4);
    EXPECT_NEAR(g.matrix[3], 1, 1e-4);
    EXPECT_NEAR(g.matrix[4], 10, 1e-3);
    EXPECT_NEAR(g.matrix[5], 20, 1e-3);

    vec.viewport(kW, kH);
    vec.setupScreen(kW, kH);
    // The line width also sets the size of a point: width 4 at (50, 60) reaches 2 pixels each way,
    // a square from (48, 58) to (52, 62).
    vec.setLineWidth(4.0f);
    const float point[2] = {50, 60};
    ofDrawVertexArray(point, 1, OF_PRIMITIVE_POINTS, false);
    vec.setLineWidth(1.0f);
    const ofVectorShape& p = only();
    // Four corners of two coordinates each. Indexes 0 and 4 start two opposite corners, which fix
    // the whole square.
    ASSERT_EQ(p.xy.size(), 8u);
    EXPECT_NEAR(p.xy[0], 48, 1e-3);
    EXPECT_NEAR(p.xy[1], 58, 1e-3);
    EXPECT_NEAR(p.xy[4], 52, 1e-3);
    EXPECT_NEAR(p.xy[5], 62, 1e-3);
    EXPECT_TRUE(p.filled);
}

TEST_F(VectorFrame, MillimetresAtADpiKeepThePixelDrawing) {
    // 200 pixels at 96 to the inch are 200 / 96 * 25.4 = 52.917 mm. The viewBox stays in pixels,
    // so the shapes' coordinates need no conversion.
    const std::string doc = ofSvgDocument(vec.frame(), 96.0);
    EXPECT_NE(doc.find("width=\"52.917mm\" height=\"26.458mm\" viewBox=\"0 0 200 100\""), std::string::npos) << doc;
}

// Reads the bytes unchanged, as a PDF needs. A file that cannot be opened gives an empty string
// and no error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class VectorFiles : public VectorFrame {
protected:
    void SetUp() override {
        VectorFrame::SetUp();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vector-test-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        (void)!system(("rm -rf " + dir).c_str());
        VectorFrame::TearDown();
    }
    std::string dir;
};

TEST_F(VectorFiles, WrittenByExtensionWholeOrNotAtAll) {
    ofCircle(50, 50, 10);
    std::string error;
    ASSERT_TRUE(ofWriteVectorFile(dir + "/a.svg", vec.frame(), 0, &error)) << error;
    // The extension is matched whatever its case, so this one must select the PDF writer.
    ASSERT_TRUE(ofWriteVectorFile(dir + "/a.PDF", vec.frame(), 0, &error)) << error;
    EXPECT_EQ(readFile(dir + "/a.svg"), ofSvgDocument(vec.frame(), 0));
    const std::string pdf = readFile(dir + "/a.PDF");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 200 100 ]"), std::string::npos) << "a pixel is a point by default";

    // The directory does not exist, so the file cannot be created: the call returns false and the
    // message names the full path.
    EXPECT_FALSE(ofWriteVectorFile(dir + "/missing/b.svg", vec.frame(), 0, &error));
    EXPECT_NE(error.find("cannot create " + dir + "/missing/b.svg"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    // An extension that is neither SVG nor PDF is refused.
    EXPECT_FALSE(ofWriteVectorFile(dir + "/c.png", vec.frame(), 0, &error));
    EXPECT_EQ(readFile(dir + "/c.png"), "");
    EXPECT_TRUE(ofIsVectorFilePath("x.Svg"));
    // The extension needs its dot and must end the path: a bare "svg" has no dot, and in "a.svg/b"
    // it belongs to a directory.
    EXPECT_FALSE(ofIsVectorFilePath("svg"));
    EXPECT_FALSE(ofIsVectorFilePath("a.svg/b"));
}

TEST_F(VectorFiles, APdfHasOnePagePerFrameSizedByTheDpi) {
    ofVectorFrame a = vec.frame();
    ofVectorFrame b = vec.frame();
    std::string error;
    // The frames are passed by address, so both must live until the call returns. Each becomes one
    // page.
    ASSERT_TRUE(ofWritePdf(dir + "/two.pdf", {&a, &b}, 144.0, &error)) << error;
    const std::string pdf = readFile(dir + "/two.pdf");
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    // PDF sizes are in points, 72 to the inch: 200 / 144 * 72 = 100 and 100 / 144 * 72 = 50, once
    // per page.
    EXPECT_EQ(countOf(pdf, "/MediaBox [ 0 0 100 50 ]"), 2) << "200 x 100 pixels at 144 dpi";
}

}  // namespace
