// Lines and points in a picture scaled past GL's widest, in the real GL
// window: a 64x48 sketch drawn at 16 times its size through the tile
// renderer, its 20-pixel lines and points 320 wide where GL stops at its
// limit. The picture must be
// the window's scaled (the same ink, the same pixels but at the edges), the
// same in tiles as in one pass, and lines within GL's limit keep GL's own
// line calls.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "graphics/ofTileRenderer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"
#include "tests/gl/glRecorder.h"

namespace {

constexpr int kSketchW = 64;
constexpr int kSketchH = 48;
constexpr int kScale = 16;  // the picture is the whole 1024x768 frame

class WideLines : public DrawTest {
protected:
    void TearDown() override {
        ofSetLineWidth(1.0f);
        backToFrame();
        DrawTest::TearDown();
    }

    // The sketch drawn as the window shows it, at its own size in the
    // frame's top-left corner, scaled up by kScale (each pixel a square).
    std::vector<unsigned char> windowScaled(const std::function<void()>& draw) {
        clearTo(0, 0, 0);
        glViewport(0, kH - kSketchH, kSketchW, kSketchH);
        ofGetCurrentRenderer().setupScreen(kSketchW, kSketchH);
        draw();
        ofFlush();
        backToFrame();
        readFrame();
        std::vector<unsigned char> out(frame.size());
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                for (int c = 0; c < 4; c++)
                    out[(static_cast<size_t>(y) * kW + x) * 4 + c] =
                        frame[(static_cast<size_t>(y / kScale) * kW + x / kScale) * 4 + c];
        return out;
    }

    // The picture's tile (x, y, w, h) drawn through the tile renderer, read
    // back from the frame's top-left corner.
    void drawTile(const std::function<void()>& draw, int x, int y, int w, int h, bool byProjection) {
        clearTo(0, 0, 0);
        ofBaseRenderer& gl = ofGetCurrentRenderer();
        ofTileRenderer tiles(gl);
        tiles.setTile(kW, kH, kScale, x, y, w, h, kH, byProjection);
        ofSetCurrentRenderer(&tiles);
        tiles.viewport(kSketchW, kSketchH);
        tiles.setupScreen(kSketchW, kSketchH);
        draw();
        ofFlush();
        ofSetCurrentRenderer(&gl);
        backToFrame();
        readFrame();
    }

    // The GL renderer's frame as the fixture's again, to read it back.
    static void backToFrame() {
        ofGetCurrentRenderer().viewport(kW, kH);
        ofGetCurrentRenderer().setupScreen(kW, kH);
    }

    static double ink(const std::vector<unsigned char>& pixels) {
        double sum = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i];
        return sum;
    }
};

struct Case {
    const char* what;
    bool smooth;
    std::function<void()> draw;
};

const Case kCases[] = {
    {"level", false, [] { ofLine(4, 10, 60, 10); }},
    {"slanted, x-major", false, [] { ofLine(4, 20, 60, 34); }},
    {"steep, y-major", false, [] { ofLine(30, 2, 40, 46); }},
    {"smoothed and slanted", true, [] { ofLine(4, 40, 60, 8); }},
    {"points", false,
     [] {
         const float xy[4] = {12, 12, 50, 34};
         ofDrawVertexArray(xy, 2, OF_PRIMITIVE_POINTS, false);
     }},
    {"an outlined circle", false,
     [] {
         ofNoFill();
         ofCircle(32, 24, 14);
         ofFill();
     }},
};

}  // namespace

TEST_F(WideLines, ScaledPastGLsWidestLineThePictureIsTheWindowScaled) {
    GLfloat range[2] = {0, 0};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    ASSERT_LT(range[1], 20.0f * kScale) << "the case needs lines wider than GL draws";
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    ASSERT_LT(range[1], 20.0f * kScale) << "and points";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&c] {
            ofSetLineWidth(20.0f);
            if (c.smooth) ofEnableSmoothing();
            c.draw();
            ofDisableSmoothing();
        };
        const std::vector<unsigned char> want = windowScaled(draw);
        drawTile(draw, 0, 0, kW, kH, false);
        // The same ink: a line capped at GL's limit has a fifth less.
        EXPECT_NEAR(ink(frame) / ink(want), 1.0, 0.03);
        if (c.smooth) continue;  // its edges are blends, not squares
        long differing = 0;
        long lit = 0;
        for (size_t i = 0; i < frame.size(); i += 4) {
            differing += frame[i] != want[i];
            lit += want[i] != 0;
        }
        EXPECT_LT(differing, lit / 20) << "differing pixels beyond the scaled squares' edges";
    }

    // The level line's thickness, exactly: 20 pixels of the sketch, 320 here.
    const auto level = [] {
        ofSetLineWidth(20.0f);
        ofLine(4, 14, 60, 14);
    };
    drawTile(level, 0, 0, kW, kH, false);
    const LitBox box = litBox(512, 0, 513, kH);
    EXPECT_EQ(box.height(), 20 * kScale);
    EXPECT_EQ(box.top, (14 - 10) * kScale);
    EXPECT_EQ(box.count, 20 * kScale) << "one run of rows";
}

TEST_F(WideLines, TilesOfWideLinesJoinTheOnePassPictureExactly) {
    const auto draw = [] {
        ofSetLineWidth(20.0f);
        for (const Case& c : kCases) {
            if (c.smooth) ofEnableSmoothing();
            c.draw();
            ofDisableSmoothing();
        }
    };
    drawTile(draw, 0, 0, kW, kH, false);
    const std::vector<unsigned char> whole = frame;
    for (const bool byProjection : {false, true}) {
        for (const int tx : {0, 512}) {
            for (const int ty : {0, 384}) {
                SCOPED_TRACE(testing::Message()
                             << "tile " << tx << "," << ty << (byProjection ? " by projection" : ""));
                drawTile(draw, tx, ty, 512, 384, byProjection);
                long differing = 0;
                for (int y = 0; y < 384; y++)
                    for (int x = 0; x < 512; x++)
                        for (int ch = 0; ch < 3; ch++)
                            differing += frame[(static_cast<size_t>(y) * kW + x) * 4 + ch] !=
                                         whole[(static_cast<size_t>(y + ty) * kW + x + tx) * 4 + ch];
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

TEST_F(WideLines, LinesWithinGLsLimitKeepGLsLineCalls) {
    const auto draw = [] {
        ofSetLineWidth(10.0f);  // 160 at this scale, within Mesa's 255
        ofLine(4, 10, 60, 10);
    };
    glRecorder::clearDraws();
    drawTile(draw, 0, 0, kW, kH, false);
    bool lines = false;
    bool triangles = false;
    for (const glRecorder::DrawCall& call : glRecorder::draws()) {
        lines = lines || call.mode == GL_LINES;
        triangles = triangles || call.mode == GL_TRIANGLES;
    }
    EXPECT_TRUE(lines);
    EXPECT_FALSE(triangles);
    const LitBox box = litBox(512, 0, 513, kH);
    EXPECT_EQ(box.height(), 10 * kScale);
}
