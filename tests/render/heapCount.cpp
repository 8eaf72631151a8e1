// Linked into a copy of rings-render with the heap entry points wrapped: counts
// the allocations and string changes that our own code (runtime, render command,
// sketch) makes on the drawing thread, and stamps the count at every frame, when
// the offscreen window sets the fixed-step clock (once before setup, then once
// per frame). Appends one line to the file named by $HEAP_COUNT_OUT at exit:
// "marks=N before=B between=M": B counted before the first mark (so the
// wrapping is seen to work), M from the second frame's mark to the last's.
#include <pthread.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "tests/support/heapWraps.h"

namespace {

pthread_t drawingThread;
bool started = false;
long calls = 0;
constexpr int kMarks = 1 << 16;
long marks[kMarks];
int frames = 0;

void count() {
    if (started && pthread_equal(pthread_self(), drawingThread)) calls++;
}

__attribute__((constructor)) void startCounting() {
    drawingThread = pthread_self();
    started = true;
}

__attribute__((destructor)) void report() {
    const char* out = std::getenv("HEAP_COUNT_OUT");
    // Only processes that rendered report (a split run's parent collects).
    if (out == nullptr || frames == 0) return;
    FILE* f = std::fopen(out, "a");
    if (f == nullptr) return;
    const long between = frames >= 4 ? marks[frames - 1] - marks[2] : -1;
    std::fprintf(f, "marks=%d before=%ld between=%ld\n", frames, marks[0], between);
    std::fclose(f);
}

}  // namespace

void onHeapCall() {
    count();
}

extern "C" {

// std::string's out-of-line members, which grow or rebuild a string.
char* __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERmm(void*, std::size_t&, std::size_t);
char* __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERmm(void* s, std::size_t& n,
                                                                                 std::size_t old) {
    count();
    return __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERmm(s, n, old);
}
void* __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm(void*, const char*, std::size_t);
void* __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm(void* s, const char* p,
                                                                                  std::size_t n) {
    count();
    return __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm(s, p, n);
}
void __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_mutateEmmPKcm(void*, std::size_t, std::size_t,
                                                                                   const char*, std::size_t);
void __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_mutateEmmPKcm(void* s, std::size_t a,
                                                                                   std::size_t b, const char* p,
                                                                                   std::size_t n) {
    count();
    __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_mutateEmmPKcm(s, a, b, p, n);
}
void* __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEmmPKcm(void*, std::size_t, std::size_t,
                                                                                      const char*, std::size_t);
void* __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEmmPKcm(void* s, std::size_t a,
                                                                                      std::size_t b, const char* p,
                                                                                      std::size_t n) {
    count();
    return __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEmmPKcm(s, a, b, p, n);
}
void __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_assignERKS4_(void*, const void*);
void __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_assignERKS4_(void* s, const void* o) {
    count();
    __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_assignERKS4_(s, o);
}
void __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEm(void*, std::size_t);
void __wrap__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEm(void* s, std::size_t n) {
    count();
    __real__ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEm(s, n);
}

// The offscreen window sets the clock once per frame, before drawing it.
void __real__Z19ofSetFixedStepClockx(long long);
void __wrap__Z19ofSetFixedStepClockx(long long millis) {
    if (frames < kMarks) marks[frames] = calls;
    frames++;
    __real__Z19ofSetFixedStepClockx(millis);
}
}
