// The batch benchmark's runtime side: a sketch in the runtime's GLUT window
// that draws one scene of bench/batchScene.h with of... calls, one call per
// shape (the tree's branches each in a push and pop of their own), colour set
// before each, alpha blending on. Prints frames per second
// and page faults per frame, or with --dump writes one frame's pixels.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "bench/batchScene.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

namespace {

// Setup prepares the sprite and, for the text shape, the strings, so that drawing a frame builds
// neither. Draw then issues the whole scene and either dumps it and ends the process or reports
// the frame to the meter, which decides when to stop. Positions, colours and sizes follow from a
// shape's index, so successive frames make the same calls with the same arguments.
class BatchSketch : public ofBaseApp {
public:
    explicit BatchSketch(const batch::Options& o) : opts(o), meter(o) {}

    void setup() override {
        ofBackground(0, 0, 0);
        ofEnableAlphaBlending();
        ofSetCircleResolution(batch::kCircleResolution);
        const std::vector<unsigned char> px = batch::spritePixels();
        sprite.setFromPixels(px.data(), batch::kSprite, batch::kSprite);
        if (opts.shape == batch::TEXT) {
            for (int i = 0; i < opts.count; i++) lines.push_back(batch::textLine(i));
        }
        // Last in setup, so the preparation above stays out of the measurement. With --warmup 0
        // this is the start that counts: frameDone raises the frame number to 1 before comparing
        // it with 0.
        meter.start();
    }

    // Walks a binary tree depth first, bounded by count. With count 3, branch 0 draws 150 long,
    // branches 1 and 2 draw 117 long, turned by -14 and 19 degrees, and indices 3 to 6 return at
    // once.
    void branch(int i, float length) {
        if (i >= opts.count) return;
        int c[4];
        batch::colour(i, c);
        ofPushMatrix();
        ofRotate(batch::treeTurn(i));
        ofSetColor(c[0], c[1], c[2], c[3]);
        ofLine(0, 0, 0, -length);
        // Moves the origin to the tip, where both children start; a child pops what it pushed, so
        // the second finds the same matrix as the first.
        ofTranslate(0, -length);
        branch(2 * i + 1, length * batch::kTreeShrink);
        branch(2 * i + 2, length * batch::kTreeShrink);
        ofPopMatrix();
    }

    void draw() override {
        int c[4];
        if (opts.shape == batch::TREE) {
            ofPushMatrix();
            ofTranslate(batch::kTreeX, batch::kTreeY);
            branch(0, batch::kTreeTrunk);
            ofPopMatrix();
        }
        for (int i = 0; opts.shape != batch::TREE && i < opts.count; i++) {
            batch::colour(i, c);
            ofSetColor(c[0], c[1], c[2], c[3]);
            switch (opts.shape) {
                case batch::CIRCLES: ofCircle(batch::posX(i), batch::posY(i), batch::kCircleRadius); break;
                case batch::RECTS: ofRect(batch::posX(i), batch::posY(i), batch::kRectSize, batch::kRectSize); break;
                case batch::LINES:
                    ofLine(batch::posX(i), batch::posY(i), batch::posX(i) + batch::lineDx(i),
                           batch::posY(i) + batch::lineDy(i));
                    break;
                case batch::SPRITES: sprite.draw(batch::spriteX(i), batch::spriteY(i)); break;
                case batch::TEXT:
                    ofDrawBitmapString(lines[static_cast<size_t>(i)], batch::textX(i), batch::textY(i));
                    break;
                case batch::TREE: break;
            }
        }
        if (opts.dump != nullptr) {
            std::vector<unsigned char> px(static_cast<size_t>(batch::kW) * batch::kH * 4);
            ofReadPixelsTopDown(0, 0, batch::kW, batch::kH, px.data());
            if (!batch::dumpPixels(opts.dump, px.data())) {
                std::fprintf(stderr, "cannot write %s\n", opts.dump);
                std::_Exit(1);
            }
            std::_Exit(0);
        }
        // _Exit flushes no stdio buffers; the result line is already out because frameDone flushes
        // stdout before returning true.
        if (meter.frameDone()) std::_Exit(0);
    }

private:
    batch::Options opts;
    batch::FrameMeter meter;
    ofImage sprite;
    std::vector<std::string> lines;
};

}  // namespace

int main(int argc, char** argv) {
    const batch::Options opts = batch::parse(argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, batch::kW, batch::kH, OF_WINDOW);
    ofRunApp(new BatchSketch(opts));
    return 0;
}
