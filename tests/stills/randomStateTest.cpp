// The random generator's state taken and put back: the same numbers follow,
// whatever seed or table the sketch gave the C library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "utils/ofMath.h"
#include "utils/ofRandomState.h"

namespace {

std::vector<float> draws(int n) {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++) out.push_back(ofRandom(0.0f, 1000.0f));
    return out;
}

}  // namespace

TEST(RandomState, PutBackGivesTheSameNumbersAgain) {
    // The sketch's own tables: srand's default one, and tables of every size
    // that initstate makes (8 bytes is the plain congruential generator).
    static char tables[4][256];
    const std::size_t sizes[] = {8, 32, 64, 256};
    char* original = nullptr;
    for (int way = 0; way < 5; way++) {
        if (way == 0) {
            ofSeedRandom(12345);
        } else {
            char* was = initstate(99u + way, tables[way - 1], sizes[way - 1]);
            if (way == 1) original = was;
        }
        draws(37);  // somewhere in the middle of the table
        ofRandomState state;
        ofGetRandomState(&state);
        const std::vector<float> first = draws(200);
        ofSetRandomState(state);
        EXPECT_EQ(draws(200), first) << "way " << way;
        // Taking the state moves nothing: the numbers go on as if untouched.
        ofSetRandomState(state);
        draws(50);
        ofRandomState again;
        ofGetRandomState(&again);
        ofSetRandomState(state);
        draws(50);
        EXPECT_EQ(draws(150), std::vector<float>(first.begin() + 50, first.end())) << "way " << way;
    }
    // Back to the C library's own table for the tests that follow.
    setstate(original);
}

TEST(RandomState, AStateFromAnotherTableIsLeftAlone) {
    static char mine[128];
    ofRandomState never;
    ofSetRandomState(never);  // never taken: nothing happens
    ofSeedRandom(5);
    ofRandomState fromDefault;
    ofGetRandomState(&fromDefault);
    char* previous = initstate(5, mine, sizeof(mine));
    const std::vector<float> expected = draws(20);
    initstate(5, mine, sizeof(mine));
    ofSetRandomState(fromDefault);  // taken from the other table
    EXPECT_EQ(draws(20), expected);
    setstate(previous);
}
