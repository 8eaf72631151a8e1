// Entry point of the benchmark programs that draw in the runtime's real GLUT
// window: opens it once (1024x768) and then runs the benchmarks linked in.
#include <benchmark/benchmark.h>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
