// The heap kept: glibc's trim and mmap thresholds raised once. Touches only
// malloc's settings.
#include "utils/ofHeap.h"

#include <malloc.h>

void ofKeepFreedHeap() {
    // Blocks up to 32 MB come from the heap rather than from their own
    // mapping, and up to 256 MB of free space at its top stays mapped.
    // Fixed values also turn off glibc's sliding thresholds, so a frame
    // costs the same from the first frame on.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
