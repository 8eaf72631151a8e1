// The parts of one offscreen rings frame at 1024x768, in a real surfaceless
// EGL context (no X server): drawing it, reading it back, and saving it as a
// PNG from 1 to N threads at once. Writes PNGs only into a temporary folder
// it removes.

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "graphics/ofReadPixels.h"
#include "src/testApp.h"
#include "utils/ofFixedStepClock.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The window wants a target; these benchmarks drive the frame steps themselves.
class NoTarget : public ofRenderTarget {
public:
    int frameCount() override { return 0; }
    long long frameMillis(int) override { return 0; }
    bool receiveFrame(int, const unsigned char*, int, int) override { return false; }
    int finish(int) override { return 0; }
};

struct Offscreen {
    NoTarget target;
    ofAppEGLWindow window{&target, kWidth, kHeight};
    testApp app;
    std::vector<unsigned char> pixels = std::vector<unsigned char>(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::string folder;

    Offscreen() {
        std::string error;
        if (!window.createContext(&error)) {
            std::fprintf(stderr, "renderBench: %s\n", error.c_str());
            std::exit(1);
        }
        ofSetupOpenGL(&window, kWidth, kHeight, OF_WINDOW);
        app.setup();
        char dir[] = "/tmp/rings-render-bench-XXXXXX";
        if (mkdtemp(dir) == nullptr) {
            std::perror("renderBench: mkdtemp");
            std::exit(1);
        }
        folder = dir;
        ofInitFreeImage();
    }
};

Offscreen& offscreen() {
    static Offscreen* o = new Offscreen;
    return *o;
}

void drawAt(long long millis) {
    ofSetFixedStepClock(millis);
    ofRunDrawStep(&offscreen().app, 10, 10, true);
}

void BM_DrawFrame(benchmark::State& state) {
    long long frame = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        drawAt(frame++ * 1000 / 60);
        glFinish();  // count the rasterising, not just the queueing
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPixelsTopDown(benchmark::State& state) {
    Offscreen& o = offscreen();
    drawAt(6000);
    glFinish();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        ofReadPixelsTopDown(0, 0, kWidth, kHeight, o.pixels.data());
        benchmark::DoNotOptimize(o.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadPixelsTopDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame saved as a PNG per iteration, on each of state.threads() threads:
// items per second is the rate at which all of them together write frames.
// No GL here: the context is current on the main thread only.
void BM_SavePixelsPng(benchmark::State& state) {
    Offscreen& o = offscreen();
    const std::string path = o.folder + "/frame-" + std::to_string(state.thread_index()) + ".png";
    std::string error;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        if (!ofSavePixelsPng(path, o.pixels.data(), kWidth, kHeight, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    // The frame at 6 s, drawn and read back once for the PNG benchmarks.
    drawAt(6000);
    ofReadPixelsTopDown(0, 0, kWidth, kHeight, offscreen().pixels.data());
    const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    for (int threads : {1, 2, 4, 8, cores}) {
        if (threads > cores) continue;
        benchmark::RegisterBenchmark("BM_SavePixelsPng", BM_SavePixelsPng)
            ->Threads(threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    rmdir(offscreen().folder.c_str());
    return 0;
}
