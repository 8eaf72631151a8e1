// Test helper: renders an unchanged 1024x768 sketch (its own main, wrapped
// at link time: rings as tiled_sketch, the curve garden as tiled_garden)
// offscreen as one picture at a scale, in tiles, into a PNG written band by
// band. Touches only OUT and its temporary.

//   tiled_sketch OUT.png SCALE MAX_TILE BY_PROJECTION(0|1) MILLIS
// Prints the tile plan on stderr: "picture WxH tile WxH viewport|projection".

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"
#include "graphics/ofPngBandWriter.h"

extern "C" int __real_main(int argc, char** argv);

namespace {

class BandTarget : public ofRenderTarget {
public:
    BandTarget(std::string path, long long millis) : out(std::move(path)), millis(millis) {}

    int frameCount() override { return 1; }
    long long frameMillis(int) override { return millis; }
    bool receiveFrame(int, const unsigned char*, int, int) override { return false; }
    bool receiveBand(int, const unsigned char* rgba, int y, int rows, int w, int h) override {
        std::string error;
        if (y == 0 && !writer.open(out, w, h, 0.0, &error)) return say(error);
        if (!writer.writeRows(rgba, rows, &error)) return say(error);
        if (y + rows == h && !writer.finish(&error)) return say(error);
        return true;
    }
    int finish(int framesDone) override { return framesDone == 1 ? 0 : 1; }

private:
    static bool say(const std::string& error) {
        std::fprintf(stderr, "tiled_sketch: %s\n", error.c_str());
        return false;
    }
    std::string out;
    long long millis;
    ofPngBandWriter writer;
};

}  // namespace

extern "C" int __wrap_main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: tiled_sketch OUT.png SCALE MAX_TILE BY_PROJECTION MILLIS\n");
        return 2;
    }
    static BandTarget target(argv[1], std::strtoll(argv[5], nullptr, 10));
    static ofAppEGLWindow window(&target, 1024, 768);
    window.setPictureScale(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0);
    std::string error;
    if (!window.createContext(&error)) {
        std::fprintf(stderr, "tiled_sketch: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "picture %dx%d tile %dx%d %s\n", window.getPictureWidth(), window.getPictureHeight(),
                 window.getTileWidth(), window.getTileHeight(), window.tilesByProjection() ? "projection" : "viewport");
    ofSetWindowOverride(&window);
    char* sketchArgv[] = {argv[0], nullptr};
    return __real_main(1, sketchArgv);
}
