// The heap entry points wrapped at link time (--wrap=malloc,calloc,realloc,
// _Znwm,_Znam): each call is handed to onHeapCall(), which the binary that
// links this file defines, then forwarded to the real one. Touches nothing.
#include <cstddef>

#include "tests/support/heapWraps.h"

extern "C" {
void* __real_malloc(std::size_t);
void* __real_calloc(std::size_t, std::size_t);
void* __real_realloc(void*, std::size_t);
void* __real__Znwm(std::size_t);
void* __real__Znam(std::size_t);

void* __wrap_malloc(std::size_t n) {
    onHeapCall();
    return __real_malloc(n);
}
void* __wrap_calloc(std::size_t a, std::size_t b) {
    onHeapCall();
    return __real_calloc(a, b);
}
void* __wrap_realloc(void* p, std::size_t n) {
    onHeapCall();
    return __real_realloc(p, n);
}
void* __wrap__Znwm(std::size_t n) {
    onHeapCall();
    return __real__Znwm(n);
}
void* __wrap__Znam(std::size_t n) {
    onHeapCall();
    return __real__Znam(n);
}
}
