// Preloaded into a GL program by the offscreen benchmarks to time frames from
// outside: counts frames at glXSwapBuffers (a window) or glReadPixels (an
// offscreen read-back) and touches nothing else.
//
//   LD_PRELOAD=libframe_stopwatch.so FRAME_STOPWATCH_MARKS=from,to FRAME_STOPWATCH_OUT=file program
//
// Frames count from 1, and `from` is at least 1 (the first stamp is taken
// when a frame ends). When frame `to` ends it writes "frames=N wall_ns=T cpu_ns=C" for the frames
// after `from` up to `to` (CPU time of the whole process, all threads).

#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long markFrom = -1;
long markTo = -1;
std::atomic<long> frames{0};
long wallAtFrom = 0;
long cpuAtFrom = 0;

long nowNanos(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000L + ts.tv_nsec;
}

__attribute__((constructor)) void init() {
    if (const char* marks = std::getenv("FRAME_STOPWATCH_MARKS")) {
        if (std::sscanf(marks, "%ld,%ld", &markFrom, &markTo) != 2 || markFrom < 1 || markTo <= markFrom) {
            markFrom = markTo = -1;
        }
    }
}

// Written under another name and renamed, so a reader never sees half a line.
void report(long wallNanos, long cpuNanos) {
    const char* path = std::getenv("FRAME_STOPWATCH_OUT");
    if (path == nullptr) return;
    const std::string part = std::string(path) + ".part";
    FILE* f = std::fopen(part.c_str(), "w");
    if (f == nullptr) return;
    std::fprintf(f, "frames=%ld wall_ns=%ld cpu_ns=%ld\n", markTo - markFrom, wallNanos, cpuNanos);
    if (std::fclose(f) == 0) std::rename(part.c_str(), path);
}

void frameEnded() {
    const long n = frames.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == markFrom) {
        wallAtFrom = nowNanos(CLOCK_MONOTONIC);
        cpuAtFrom = nowNanos(CLOCK_PROCESS_CPUTIME_ID);
    } else if (n == markTo) {
        report(nowNanos(CLOCK_MONOTONIC) - wallAtFrom, nowNanos(CLOCK_PROCESS_CPUTIME_ID) - cpuAtFrom);
    }
}

}  // namespace

extern "C" void glXSwapBuffers(void* dpy, unsigned long drawable) {
    using SwapFn = void (*)(void*, unsigned long);
    static const SwapFn realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(dpy, drawable);
    frameEnded();
}

extern "C" void glReadPixels(int x, int y, int width, int height, unsigned int format, unsigned int type,
                             void* pixels) {
    using ReadFn = void (*)(int, int, int, int, unsigned int, unsigned int, void*);
    static const ReadFn realRead = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "glReadPixels"));
    realRead(x, y, width, height, format, type, pixels);
    frameEnded();
}
