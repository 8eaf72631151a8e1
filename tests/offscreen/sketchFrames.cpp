// Test helper: renders the unchanged rings sketch (its own main, wrapped at
// link time) offscreen at the given elapsed times and writes the raw frames.
// Touches only OUT and OUT.part.

//   offscreen_sketch OUT WIDTH HEIGHT MILLIS...
// OUT receives each frame's RGBA rows top-down, frame after frame; it appears
// only when every frame is written.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"

extern "C" int __real_main(int argc, char** argv);

namespace {

class FileTarget : public ofRenderTarget {
public:
    FileTarget(std::string path, std::vector<long long> times) : out(std::move(path)), millis(std::move(times)) {}

    int frameCount() override { return static_cast<int>(millis.size()); }
    long long frameMillis(int index) override { return millis[static_cast<std::size_t>(index)]; }
    bool receiveFrame(int, const unsigned char* rgba, int width, int height) override {
        if (file == nullptr) file = std::fopen((out + ".part").c_str(), "wb");
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        return file != nullptr && std::fwrite(rgba, 1, bytes, file) == bytes;
    }
    int finish(int framesDone) override {
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!closed || framesDone != frameCount() || std::rename((out + ".part").c_str(), out.c_str()) != 0) {
            std::remove((out + ".part").c_str());
            std::fprintf(stderr, "offscreen_sketch: could not write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }

private:
    std::string out;
    std::vector<long long> millis;
    std::FILE* file = nullptr;
};

}  // namespace

extern "C" int __wrap_main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: offscreen_sketch OUT WIDTH HEIGHT MILLIS...\n");
        return 2;
    }
    std::vector<long long> times;
    for (int i = 4; i < argc; i++) times.push_back(std::strtoll(argv[i], nullptr, 10));
    static FileTarget target(argv[1], times);
    static ofAppEGLWindow window(&target, std::atoi(argv[2]), std::atoi(argv[3]));
    std::string error;
    if (!window.createContext(&error)) {
        std::fprintf(stderr, "offscreen_sketch: %s\n", error.c_str());
        return 1;
    }
    ofSetWindowOverride(&window);
    char* sketchArgv[] = {argv[0], nullptr};
    return __real_main(1, sketchArgv);
}
