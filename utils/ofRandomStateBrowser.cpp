// Taking and putting back the random generator's state in the browser
// build, where ofRandom draws from glibc's generator in utils/ofGlibcRandom.h:
// its table and positions are copied whole. Touches that generator alone.
#include <cstring>

#include "utils/ofGlibcRandom.h"
#include "utils/ofRandomState.h"

static_assert(sizeof(ofGlibcRandom) <= sizeof(ofRandomState::words), "the generator fits the state's bytes");

void ofGetRandomState(ofRandomState* state) {
    ofGlibcRandom& generator = ofGetGlibcRandom();
    std::memcpy(state->words, &generator, sizeof(generator));
    state->size = sizeof(generator);
    state->table = &generator;
}

void ofSetRandomState(const ofRandomState& state) {
    ofGlibcRandom& generator = ofGetGlibcRandom();
    if (state.size != sizeof(generator) || state.table != &generator) return;
    std::memcpy(&generator, state.words, sizeof(generator));
}
