// The mesh benchmark's runtime side: the scene of bench/meshScene.h as one
// ofVboMesh (--kept, on the GPU) or ofMesh (--sent, sent each frame), drawn
// with one call a frame in the runtime's GLUT window. Prints frames per
// second as the batch benchmark's programs do.
#include <cstdlib>
#include <vector>

#include "bench/batchScene.h"
#include "bench/meshScene.h"
#include "rings.h"

namespace {

batch::Options meterOptions(const meshbench::Options& o) {
    batch::Options b;
    b.frames = o.frames;
    b.warmup = o.warmup;
    return b;
}

class MeshSketch : public ofBaseApp {
public:
    explicit MeshSketch(const meshbench::Options& o) : opts(o), meter(meterOptions(o)) {}

    void setup() override {
        ofBackground(0);
        std::vector<float> xyz, rgba;
        meshbench::scene(opts.vertices, xyz, rgba);
        ofMesh& m = opts.kept ? static_cast<ofMesh&>(kept) : sent;
        for (size_t i = 0; i < xyz.size() / 3; i++) {
            m.addVertex(ofVec3f(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]));
            m.addColor(ofColor(rgba[4 * i] * 255, rgba[4 * i + 1] * 255, rgba[4 * i + 2] * 255, rgba[4 * i + 3] * 255));
        }
        meter.start();
    }
    void draw() override {
        if (opts.kept) {
            kept.draw();
        } else {
            sent.draw();
        }
        if (meter.frameDone()) std::_Exit(0);
    }

private:
    meshbench::Options opts;
    batch::FrameMeter meter;
    ofVboMesh kept;
    ofMesh sent;
};

}  // namespace

int main(int argc, char** argv) {
    const meshbench::Options opts = meshbench::parse(argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, meshbench::kW, meshbench::kH, OF_WINDOW);
    ofRunApp(new MeshSketch(opts));
    return 0;
}
