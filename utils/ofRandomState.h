// A copy of the random generator's state (the C library's rand, which
// ofRandom draws from), taken and put back so that a frame drawn again draws
// the same numbers. Touches the C library's random state only.
#pragma once

#include <cstddef>

struct ofRandomState {
    // The generator's table as the C library keeps it: a word of type and
    // position, then up to 63 words of state.
    unsigned char words[256] = {};
    std::size_t size = 0;         // 0: nothing taken
    const void* table = nullptr;  // where it was taken from
};

// The generator's state now, whatever table or seed the sketch gave it.
// Allocates nothing.
void ofGetRandomState(ofRandomState* state);
// Back to a state taken before: the numbers that followed it come again. A
// state never taken does nothing.
void ofSetRandomState(const ofRandomState& state);
