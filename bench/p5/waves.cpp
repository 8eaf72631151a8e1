// A wave maker, the rings side of the p5.js comparison (waves.html is the
// other): a grid of 33 x 25 dots, 20 pixels apart, each circling its grid
// point with a phase that the mouse's position sets across the grid, so the
// dots move as a wave; 825 filled circles a frame.
#include <cmath>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "bench/p5/p5Sketch.h"
#include "graphics/ofGraphics.h"
#include "utils/ofMath.h"

namespace {

constexpr int kSpacing = 20;
constexpr float kSwing = 20.0f;  // radius of each dot's circle
constexpr float kTwoPi = 6.28318530718f;

class Waves : public ofBaseApp {
public:
    explicit Waves(const p5sketch::Options& o) : meter(o) {}

    void setup() override {
        ofSetWindowTitle("p5bench-waves");
        ofSetVerticalSync(false);
        ofSetFrameRate(0);
        ofEnableSmoothing();
    }

    void draw() override {
        meter.frame(ofGetMouseX(), ofGetMouseY());
        ofBackground(10);
        ofSetColor(40, 200, 40);
        const float w = p5sketch::kW;
        const float h = p5sketch::kH;
        const float xAngle = ofMap(static_cast<float>(ofGetMouseX()), 0, w, -2 * kTwoPi, 2 * kTwoPi, true);
        const float yAngle = ofMap(static_cast<float>(ofGetMouseY()), 0, h, -2 * kTwoPi, 2 * kTwoPi, true);
        for (int x = 0; x <= p5sketch::kW; x += kSpacing) {
            for (int y = 0; y <= p5sketch::kH; y += kSpacing) {
                const float angle = xAngle * (x / w) + yAngle * (y / h);
                ofDrawCircle(x + kSwing * std::cos(kTwoPi * t + angle), y + kSwing * std::sin(kTwoPi * t + angle),
                             5.0f);
            }
        }
        t += 0.01f;
    }

private:
    p5sketch::FrameMeter meter;
    float t = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const p5sketch::Options opts = p5sketch::parse(argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, p5sketch::kW, p5sketch::kH, OF_WINDOW);
    ofRunApp(new Waves(opts));
    return 0;
}
