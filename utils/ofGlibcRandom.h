// glibc's rand() as its own code: the TYPE_3 additive feedback generator
// (r[i] = r[i-31] + r[i-3], each output r[i] >> 1) that srand() seeds with
// the Park-Miller sequence and runs 310 steps before the first output. The
// browser build draws ofRandom from it, so that a seed gives the same
// numbers as on the desktop, whose C library is glibc. Pure state.
#pragma once

#include <cstdint>

class ofGlibcRandom {
public:
    ofGlibcRandom() { seed(1); }  // rand() before any srand() is srand(1)
    void seed(unsigned int seed);
    // 0 .. 2147483647, the next number rand() would give.
    int next();

    // The whole state: a copy taken and put back draws the same numbers.
    std::int32_t table[31] = {};
    int front = 3;  // glibc's fptr, 3 words ahead of rptr
    int rear = 0;
};

// The browser build's generator (utils/ofMath.cpp, utils/ofRandomState.h).
ofGlibcRandom& ofGetGlibcRandom();
