// The cost of an offscreen frame of rings at 1024x768 (the offscreen window's
// steps: stepped clock, update, draw, read-back, statistics) in an EGL context
// with no display, and its heap calls on the drawing thread (the heap probe).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofReadPixels.h"
#include "src/testApp.h"
#include "utils/ofFixedStepClock.h"

extern "C" long heapProbeMainThreadCalls();

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

testApp* sketch() {
    static testApp* app = [] {
        auto* a = new testApp;
        a->setup();
        return a;
    }();
    return app;
}

// One offscreen frame after another at 30 frames a second of stepped time;
// with argument 0 the read-back is left out, so its share shows.
void BM_OffscreenFrame(benchmark::State& state) {
    const bool readBack = state.range(0) == 1;
    testApp* app = sketch();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kW) * kH * 4);
    int frameCount = 0;
    int framesSinceResized = 0;
    float frameRate = 60.0f;
    double lastFrameTime = 0.0;
    float timeThen = 0.0f;
    long calls = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        const long before = heapProbeMainThreadCalls();
        ofSetFixedStepClock(ofFixedStepMillis(0, frameCount, 30, 1));
        ofRunUpdateStep(app);
        ofRunDrawStep(app, frameCount, framesSinceResized, true);
        if (readBack) {
            ofReadPixelsTopDown(0, 0, kW, kH, pixels.data());
        } else {
            glFinish();
        }
        ofFinishFrame(framesSinceResized, frameCount, frameRate, lastFrameTime, timeThen);
        calls += heapProbeMainThreadCalls() - before;
        benchmark::DoNotOptimize(pixels.data());
    }
    ofClearFixedStepClock();
    state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
    state.SetLabel(readBack ? "read back" : "drawn only");
}
BENCHMARK(BM_OffscreenFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static ofAppEGLWindow window(nullptr, kW, kH);
    std::string error;
    if (!window.createContext(&error)) {
        std::fprintf(stderr, "offscreen_bench: %s\n", error.c_str());
        return 1;
    }
    ofSetupOpenGL(&window, kW, kH, OF_WINDOW);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
