// A recursive tree, the rings side of the p5.js comparison (tree.html is the
// other): a trunk, then nine levels of two branches each, two thirds as long
// as their parent and turned either way by an angle the mouse's x sets; each
// branch a push, rotate, line, translate and pop: 1023 smoothed lines a frame.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "bench/p5/p5Sketch.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

namespace {

constexpr int kLevels = 9;
constexpr float kTrunk = 120.0f;

class Tree : public ofBaseApp {
public:
    explicit Tree(const p5sketch::Options& o) : meter(o) {}

    void setup() override {
        ofSetWindowTitle("p5bench-tree");
        ofSetVerticalSync(false);
        ofSetFrameRate(0);
        ofEnableSmoothing();
    }

    void draw() override {
        meter.frame(ofGetMouseX(), ofGetMouseY());
        ofBackground(0);
        ofSetColor(255);
        angle = static_cast<float>(ofGetMouseX()) / p5sketch::kW * 90.0f;
        ofTranslate(p5sketch::kW / 2.0f, p5sketch::kH);
        ofLine(0, 0, 0, -kTrunk);
        ofTranslate(0, -kTrunk);
        branch(kTrunk, kLevels);
    }

private:
    void branch(float length, int levels) {
        if (levels == 0) return;
        const float h = length * 0.66f;
        for (const float turn : {angle, -angle}) {
            ofPushMatrix();
            ofRotate(turn);
            ofLine(0, 0, 0, -h);
            ofTranslate(0, -h);
            branch(h, levels - 1);
            ofPopMatrix();
        }
    }

    p5sketch::FrameMeter meter;
    float angle = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const p5sketch::Options opts = p5sketch::parse(argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, p5sketch::kW, p5sketch::kH, OF_WINDOW);
    ofRunApp(new Tree(opts));
    return 0;
}
