// Brownian motion, the rings side of the p5.js comparison (brownian.html is
// the other): a random walk of 2000 points whose newest point takes a random
// step each frame, drawn as a smoothed white trail of 1999 lines.
#include <cstring>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "bench/p5/p5Sketch.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "utils/ofMath.h"

namespace {

constexpr int kPoints = 2000;
constexpr float kStep = 6.0f;

class Brownian : public ofBaseApp {
public:
    explicit Brownian(const p5sketch::Options& o) : meter(o) {}

    void setup() override {
        ofSetWindowTitle("p5bench-brownian");
        ofSetVerticalSync(false);
        ofSetFrameRate(0);
        ofEnableSmoothing();
        for (int i = 0; i < kPoints; i++) {
            ax[i] = p5sketch::kW / 2.0f;
            ay[i] = p5sketch::kH / 2.0f;
        }
    }

    void draw() override {
        meter.frame(ofGetMouseX(), ofGetMouseY());
        ofBackground(51);
        std::memmove(ax, ax + 1, sizeof(float) * (kPoints - 1));
        std::memmove(ay, ay + 1, sizeof(float) * (kPoints - 1));
        ax[kPoints - 1] = ofClamp(ax[kPoints - 2] + ofRandom(-kStep, kStep), 0.0f, p5sketch::kW);
        ay[kPoints - 1] = ofClamp(ay[kPoints - 2] + ofRandom(-kStep, kStep), 0.0f, p5sketch::kH);
        ofSetColor(255);
        for (int i = 1; i < kPoints; i++) ofLine(ax[i - 1], ay[i - 1], ax[i], ay[i]);
    }

private:
    p5sketch::FrameMeter meter;
    float ax[kPoints] = {};
    float ay[kPoints] = {};
};

}  // namespace

int main(int argc, char** argv) {
    const p5sketch::Options opts = p5sketch::parse(argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, p5sketch::kW, p5sketch::kH, OF_WINDOW);
    ofRunApp(new Brownian(opts));
    return 0;
}
