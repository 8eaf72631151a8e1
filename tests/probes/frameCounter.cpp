// Preloaded into a GL program to count the frames it swaps, nothing else (it
// leaves the heap alone, so it also works under valgrind):
//
//   LD_PRELOAD=libframe_counter.so FRAME_COUNTER_OUT=file program
//
// Writes "frames=N" to the file at exit.

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> frames{0};

void report() {
    if (const char* path = std::getenv("FRAME_COUNTER_OUT")) {
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "frames=%ld\n", frames.load());
            std::fclose(f);
        }
    }
}

__attribute__((constructor)) void init() {
    std::atexit(report);
}

}  // namespace

extern "C" void glXSwapBuffers(void* dpy, unsigned long drawable) {
    using SwapFn = void (*)(void*, unsigned long);
    static SwapFn realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    frames.fetch_add(1, std::memory_order_relaxed);
    realSwap(dpy, drawable);
}
