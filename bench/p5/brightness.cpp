// Image brightness under the mouse, the rings side of the p5.js comparison
// (brightness.html is the other): every frame, each pixel of a 640 x 480
// picture is brightened by up to 255 near the mouse and darkened away from
// it, by its distance to the mouse, into an image drawn over the window.
#include <cstdio>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofInputState.h"
#include "bench/p5/p5Sketch.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "utils/ofMath.h"

namespace {

constexpr float kReach = 100.0f;  // how far from the mouse a pixel still brightens

class Brightness : public ofBaseApp {
public:
    explicit Brightness(const p5sketch::Options& o) : opts(o), meter(o) {}

    void setup() override {
        ofSetWindowTitle("p5bench-brightness");
        ofSetVerticalSync(false);
        ofSetFrameRate(0);
        if (!source.loadImage(opts.image) || source.getWidth() != p5sketch::kW || source.getHeight() != p5sketch::kH) {
            std::fprintf(stderr, "brightness: needs a %d x %d picture (--image), not '%s'\n", p5sketch::kW,
                         p5sketch::kH, opts.image.c_str());
            std::_Exit(1);
        }
        out.assign(static_cast<size_t>(p5sketch::kW) * p5sketch::kH * 4, 255);
    }

    void draw() override {
        meter.frame(ofGetMouseX(), ofGetMouseY());
        const float mx = static_cast<float>(ofGetMouseX());
        const float my = static_cast<float>(ofGetMouseY());
        const unsigned char* in = source.getPixels();
        for (int y = 0; y < p5sketch::kH; y++) {
            for (int x = 0; x < p5sketch::kW; x++) {
                const size_t at = (static_cast<size_t>(y) * p5sketch::kW + x) * 4;
                const float d = ofDist(static_cast<float>(x), static_cast<float>(y), mx, my);
                const float adjust = 255.0f * (kReach - d) / kReach;
                for (int c = 0; c < 3; c++) {
                    out[at + c] = static_cast<unsigned char>(ofClamp(in[at + c] + adjust, 0.0f, 255.0f));
                }
            }
        }
        shown.setFromPixels(out.data(), p5sketch::kW, p5sketch::kH);
        ofSetColor(255);
        shown.draw(0, 0);
    }

private:
    p5sketch::Options opts;
    p5sketch::FrameMeter meter;
    ofImage source;
    ofImage shown;
    std::vector<unsigned char> out;
};

}  // namespace

int main(int argc, char** argv) {
    const p5sketch::Options opts = p5sketch::parse(argc, argv);
    if (opts.image.empty()) p5sketch::usageError(argv[0], "--image FILE is needed");
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, p5sketch::kW, p5sketch::kH, OF_WINDOW);
    ofRunApp(new Brightness(opts));
    return 0;
}
