// Random numbers: every draw inside its range, the range covered, and the
// same sequence again after the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "utils/ofMath.h"

TEST(Random, DrawsStayInTheirHalfOpenRange) {
    struct Case {
        float min, max;
        bool manyFloats;  // enough floats in between to see the range covered
    };
    const Case cases[] = {
        {0.0f, 1.0f, true},
        {-5.0f, 5.0f, true},
        {10.0f, 2.0f, true},                // falling: from 10 down to just above 2
        {16777216.0f, 16777218.0f, false},  // two floats apart: most draws round to max
        {1.0f, 1.0000001f, false},
        {-1e-30f, 1e-30f, true},
    };
    ofSeedRandom(7);
    for (const Case& c : cases) {
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        float seenLo = hi;
        float seenHi = lo;
        for (int i = 0; i < 200000; i++) {
            const float r = ofRandom(c.min, c.max);
            ASSERT_GE(r, lo) << c.min << ".." << c.max;
            ASSERT_LE(r, hi) << c.min << ".." << c.max;
            ASSERT_NE(r, c.max) << c.min << ".." << c.max;
            seenLo = std::fmin(seenLo, r);
            seenHi = std::fmax(seenHi, r);
        }
        if (c.manyFloats) {
            EXPECT_LT(seenLo, lo + 0.001f * (hi - lo)) << "covers the range, " << c.min;
            EXPECT_GT(seenHi, hi - 0.001f * (hi - lo)) << "covers the range, " << c.min;
        } else {
            EXPECT_EQ(seenLo, lo) << c.min;  // what cannot be max is min
        }
    }
    EXPECT_EQ(ofRandom(3.0f, 3.0f), 3.0f);
}

TEST(Random, ShortFormsAndTheirRanges) {
    ofSeedRandom(11);
    double sumUnit = 0.0;
    double sumSigned = 0.0;
    for (int i = 0; i < 100000; i++) {
        const float a = ofRandom(4.0f);
        const float u = ofRandomuf();
        const float f = ofRandomf();
        ASSERT_TRUE(a >= 0.0f && a < 4.0f) << a;
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f) << u;
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f) << f;
        sumUnit += u;
        sumSigned += f;
    }
    // Spread evenly: the means sit in the middle.
    EXPECT_NEAR(sumUnit / 100000, 0.5, 0.01);
    EXPECT_NEAR(sumSigned / 100000, 0.0, 0.01);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](int seed) {
        ofSeedRandom(seed);
        std::vector<float> v;
        v.reserve(50);
        for (int i = 0; i < 50; i++) v.push_back(ofRandom(-100.0f, 100.0f));
        return v;
    };
    const std::vector<float> first = draw(1234);
    ofRandom(1.0f);  // whatever happens in between
    EXPECT_EQ(draw(1234), first);
    EXPECT_NE(draw(1235), first);
    // The seedless form seeds from the clock: a new sequence, not the seeded one.
    ofSeedRandom();
    std::vector<float> clocked;
    clocked.reserve(50);
    for (int i = 0; i < 50; i++) clocked.push_back(ofRandom(-100.0f, 100.0f));
    EXPECT_NE(clocked, first);
}
