// Preloaded into a GL program to count what it asks of the heap and how many
// frames it swaps, from outside, without touching the program:
//
//   LD_PRELOAD=libheap_probe.so HEAP_PROBE_OUT=file program
//
// Counts malloc-family calls made on the main thread (the one that draws)
// and live heap bytes (all threads), and stamps both at every glXSwapBuffers.
// On SIGUSR1 and at exit it writes one line of "key=value" pairs to the file:
// frames, calls, live bytes, and the calls at the frame marks set with
// HEAP_PROBE_MARKS="from,to" (frame numbers).

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/probes/bootstrapHeap.h"

namespace {

using MallocFn = void* (*)(size_t);
using FreeFn = void (*)(void*);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using MemalignFn = int (*)(void**, size_t, size_t);
using AlignedFn = void* (*)(size_t, size_t);
using SwapFn = void (*)(void*, unsigned long);

MallocFn realMalloc;
FreeFn realFree;
CallocFn realCalloc;
ReallocFn realRealloc;
MemalignFn realPosixMemalign;
AlignedFn realAlignedAlloc;
AlignedFn realMemalign;

// dlsym itself may allocate before the real functions are known.
BootstrapHeap<16384> bootstrap;
bool resolving = false;

std::atomic<long> mainCalls{0};
std::atomic<long> liveBytes{0};
std::atomic<long> frames{0};
std::atomic<long> firstSwapNanos{0};
long markFrom = -1, markTo = -1;
std::atomic<long> callsAtFrom{-1}, callsAtTo{-1};
std::atomic<long> nanosAtFrom{-1}, nanosAtTo{-1};
std::atomic<long> cpuAtFrom{-1}, cpuAtTo{-1};
pid_t mainTid = 0;

long nowNanos(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000L + ts.tv_nsec;
}

bool onMainThread() {
    static thread_local int cached = -1;
    if (cached < 0) cached = (static_cast<pid_t>(syscall(SYS_gettid)) == mainTid) ? 1 : 0;
    return cached == 1;
}

void resolve() {
    if (realMalloc || resolving) return;
    resolving = true;
    realMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
    realFree = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
    realCalloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
    realPosixMemalign = reinterpret_cast<MemalignFn>(dlsym(RTLD_NEXT, "posix_memalign"));
    realAlignedAlloc = reinterpret_cast<AlignedFn>(dlsym(RTLD_NEXT, "aligned_alloc"));
    realMemalign = reinterpret_cast<AlignedFn>(dlsym(RTLD_NEXT, "memalign"));
    resolving = false;
}

void count(void* p, long sign) {
    if (mainTid != 0 && onMainThread()) mainCalls.fetch_add(1, std::memory_order_relaxed);
    if (p != nullptr) liveBytes.fetch_add(sign * static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void report() {
    const char* path = std::getenv("HEAP_PROBE_OUT");
    if (path == nullptr) return;
    char line[512];
    const int n = std::snprintf(
        line, sizeof(line),
        "frames=%ld calls=%ld live=%ld first_swap_ns=%ld calls_from=%ld calls_to=%ld ns_from=%ld ns_to=%ld "
        "cpu_from=%ld cpu_to=%ld\n",
        frames.load(), mainCalls.load(), liveBytes.load(), firstSwapNanos.load(), callsAtFrom.load(), callsAtTo.load(),
        nanosAtFrom.load(), nanosAtTo.load(), cpuAtFrom.load(), cpuAtTo.load());
    // Plain system calls: this also runs in a signal handler, which may have
    // interrupted the allocator.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (write(fd, line, static_cast<size_t>(n)) < 0) {
    }
    close(fd);
}

void onSignal(int) {
    report();
}

__attribute__((constructor)) void init() {
    resolve();
    mainTid = getpid();

    if (const char* marks = std::getenv("HEAP_PROBE_MARKS")) {
        std::sscanf(marks, "%ld,%ld", &markFrom, &markTo);
    }
    signal(SIGUSR1, onSignal);
    std::atexit(report);
}

}  // namespace

extern "C" {

void* malloc(size_t n) {
    resolve();
    if (!realMalloc) return bootstrap.allocate(n);
    void* p = realMalloc(n);
    count(p, 1);
    return p;
}

void free(void* p) {
    if (p == nullptr || bootstrap.owns(p)) return;
    resolve();
    count(p, -1);
    realFree(p);
}

void* calloc(size_t n, size_t size) {
    resolve();
    if (!realCalloc) {
        void* p = bootstrap.allocate(n * size);
        if (p) std::memset(p, 0, n * size);
        return p;
    }
    void* p = realCalloc(n, size);
    count(p, 1);
    return p;
}

void* realloc(void* old, size_t n) {
    resolve();
    if (bootstrap.owns(old)) return bootstrap.moveOut(old, n, malloc);
    if (old != nullptr) liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(old)), std::memory_order_relaxed);
    void* p = realRealloc(old, n);
    count(p, 1);
    return p;
}

int posix_memalign(void** out, size_t align, size_t n) {
    resolve();
    const int rc = realPosixMemalign(out, align, n);
    if (rc == 0) count(*out, 1);
    return rc;
}

void* aligned_alloc(size_t align, size_t n) {
    resolve();
    void* p = realAlignedAlloc(align, n);
    count(p, 1);
    return p;
}

void* memalign(size_t align, size_t n) {
    resolve();
    void* p = realMemalign(align, n);
    count(p, 1);
    return p;
}

// For a program that links the probe in rather than preloading it.
long heapProbeMainThreadCalls() {
    return mainCalls.load(std::memory_order_relaxed);
}

void glXSwapBuffers(void* dpy, unsigned long drawable) {
    static SwapFn realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    const long frame = frames.fetch_add(1) + 1;
    if (frame == 1) firstSwapNanos = nowNanos(CLOCK_MONOTONIC);  // CLOCK_MONOTONIC, absolute
    // The marks are taken before the swap: frame N's mark counts N-1 whole frames.
    if (frame == markFrom) {
        callsAtFrom = mainCalls.load();
        nanosAtFrom = nowNanos(CLOCK_MONOTONIC);
        cpuAtFrom = nowNanos(CLOCK_PROCESS_CPUTIME_ID);
    }
    if (frame == markTo) {
        callsAtTo = mainCalls.load();
        nanosAtTo = nowNanos(CLOCK_MONOTONIC);
        cpuAtTo = nowNanos(CLOCK_PROCESS_CPUTIME_ID);
        report();
    }
    realSwap(dpy, drawable);
}

}  // extern "C"
