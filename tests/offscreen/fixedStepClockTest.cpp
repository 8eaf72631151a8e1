// The fixed-step clock against the wall clock at the same elapsed time, and
// the exact frame-time arithmetic. Touches the clock (wrapped gettimeofday).

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "tests/support/testClock.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"

namespace {

class FixedStepClock : public testing::Test {
protected:
    void TearDown() override {
        ofClearFixedStepClock();
        testClock::thaw();
    }
};

}  // namespace

// Whatever the elapsed time, including past float seconds' exact range
// (2^24 ms) and past the 32-bit difference's wrap (2^31 ms, 2^32 ms), the set
// time reads exactly as the wall clock reads after that much time has passed.
TEST_F(FixedStepClock, ReadsWhatTheWallClockReadsAtThatElapsedTime) {
    const int64_t t24 = int64_t(1) << 24;
    const int64_t t31 = int64_t(1) << 31;
    const int64_t t32 = int64_t(1) << 32;
    const int64_t elapsed[] = {0,       1,   999,     1500,       40,      t24 - 1, t24,     t24 + 1,        t24 + 3,
                               t31 - 1, t31, t31 + 1, t31 + 1500, t32 - 1, t32,     t32 + 7, 3 * t32 + 12345};
    // An origin whose 32-bit millisecond reading is about to wrap as well.
    for (int64_t origin : {int64_t(1700000000000), 1000 * t32 - 2000}) {
        for (int64_t e : elapsed) {
            testClock::freezeAtMillis(origin);
            ofResetElapsedTimeCounter();
            testClock::advanceMillis(e);
            const int wallMillis = ofGetElapsedTimeMillis();
            const float wallSeconds = ofGetElapsedTimef();

            ofSetFixedStepClock(e);
            EXPECT_EQ(ofGetElapsedTimeMillis(), wallMillis) << e << " ms from " << origin;
            EXPECT_EQ(ofGetElapsedTimef(), wallSeconds) << e << " ms from " << origin;
            ofClearFixedStepClock();
        }
    }

    // And what that is, at the limits.
    const struct {
        int64_t elapsed;
        int millis;
        float seconds;
    } limits[] = {
        {1500, 1500, 1.5f},
        {t24 + 1, 16777217, 16777.216f},  // the float of 2^24 + 1 ms is 2^24
        {t31 - 1, INT_MAX, 2147483.75f},
        {t31, INT_MIN, -2147483.75f},
        {t32 + 7, 7, 0.007f},
    };
    for (const auto& l : limits) {
        ofSetFixedStepClock(l.elapsed);
        EXPECT_EQ(ofGetElapsedTimeMillis(), l.millis) << l.elapsed;
        EXPECT_EQ(ofGetElapsedTimef(), l.seconds) << l.elapsed;
    }
}

TEST_F(FixedStepClock, HoldsWhileTheWallClockRunsAndLetsGoWhenCleared) {
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    testClock::advanceMillis(250);

    ofSetFixedStepClock(40);
    testClock::advanceMillis(5000);  // a frame that takes five seconds to draw
    EXPECT_EQ(ofGetElapsedTimeMillis(), 40);
    EXPECT_EQ(ofGetElapsedTimef(), 0.04f);
    ofSetFixedStepClock(80);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 80);

    ofClearFixedStepClock();
    EXPECT_FALSE(ofIsFixedStepClock());
    EXPECT_EQ(ofGetElapsedTimeMillis(), 5250);
}

// A sketch that resets the elapsed time mid-run counts from that frame on,
// as it would live.
TEST_F(FixedStepClock, ResetMakesTheSetTimeTheOrigin) {
    ofSetFixedStepClock(7000);
    ofResetElapsedTimeCounter();
    EXPECT_EQ(ofGetElapsedTimeMillis(), 0);
    ofSetFixedStepClock(7040);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 40);

    // Turning the clock on anew starts from the run's origin again.
    ofClearFixedStepClock();
    ofSetFixedStepClock(7040);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 7040);
}

TEST(FixedStepMillis, FrameTimesAreFlooredExactly) {
    const struct {
        long long start, k, num, den, expected;
    } cases[] = {
        {0, 0, 30, 1, 0},
        {0, 1, 30, 1, 33},
        {0, 2, 30, 1, 66},
        {0, 3, 30, 1, 100},
        {0, 1, 30000, 1001, 33},           // 33.366..
        {0, 30, 30000, 1001, 1001},        // exact multiples land exactly
        {0, 30000, 30000, 1001, 1001000},  //
        {0, 1, 60, 1, 16},
        {0, 1, 1, 3, 3000},                   // a frame every three seconds
        {2147483000, 30, 60, 1, 2147483500},  // across the 32-bit wrap
        {10000, 7, 24, 1, 10291},
        {0, 1000000000000LL, 1, 1, 1000000000000000LL},  // far past any wrap
        {-500, 1, 2, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ofFixedStepMillis(c.start, c.k, c.num, c.den), c.expected)
            << c.start << " + " << c.k << " frames at " << c.num << "/" << c.den;
    }
}

// A rate typed as a decimal means that decimal: 1.1 fps steps 1000/1.1 ms, so
// frame 33 is at exactly 30000 ms, where dividing by the double 1.1 gives
// 29999.99.. and flooring that loses a millisecond. Adding the step frame by
// frame drifts as well; each frame is worked out from its index instead.
TEST(FixedStepMillis, DecimalRatesAreTheirDecimals) {
    EXPECT_EQ(ofFixedStepMillis(0, 33, 1.1), 30000);
    EXPECT_EQ(ofFixedStepMillis(0, 2997, 29.97), 100000);
    EXPECT_EQ(ofFixedStepMillis(0, 1, 0.1), 10000);
    EXPECT_EQ(ofFixedStepMillis(5, 3, 30.0), 105);
    EXPECT_EQ(ofFixedStepMillis(0, 4, 2.5e-7), 16000000000LL);  // four frames of 4e6 s
    EXPECT_EQ(ofFixedStepMillis(0, 1000000, 1e15), 0);
    const struct {
        double fps;
        long long num, den;
    } rates[] = {{29.97, 2997, 100}, {23.976, 23976, 1000}, {1.1, 11, 10}, {59.94, 5994, 100}, {12.5, 25, 2}};
    for (const auto& r : rates) {
        for (long long k = 0; k < 200000; k++) {
            ASSERT_EQ(ofFixedStepMillis(1000, k, r.fps), ofFixedStepMillis(1000, k, r.num, r.den))
                << "frame " << k << " at " << r.fps;
        }
    }
}

TEST(FixedStepMillis, OutOfRangeGivesTheMarker) {
    EXPECT_EQ(ofFixedStepMillis(0, -1, 30, 1), LLONG_MIN);
    EXPECT_EQ(ofFixedStepMillis(0, 1, 0, 1), LLONG_MIN);
    EXPECT_EQ(ofFixedStepMillis(0, 1, 30, 0), LLONG_MIN);
    EXPECT_EQ(ofFixedStepMillis(0, 1, -30, 1), LLONG_MIN);
    EXPECT_EQ(ofFixedStepMillis(0, LLONG_MAX / 999, 1, 1), LLONG_MIN);   // k * 1000 overflows
    EXPECT_EQ(ofFixedStepMillis(0, LLONG_MAX / 1000, 1, 2), LLONG_MIN);  // the quotient does
    EXPECT_EQ(ofFixedStepMillis(LLONG_MAX - 10, 1, 1, 1), LLONG_MIN);    // the sum does
    EXPECT_EQ(ofFixedStepMillis(LLONG_MAX - 1000, 1, 1, 1), LLONG_MAX);  // just fits
    const double inf = std::numeric_limits<double>::infinity();
    for (double fps : {0.0, -30.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e-19, 1e19}) {
        EXPECT_EQ(ofFixedStepMillis(0, 1, fps), LLONG_MIN) << fps;
    }
}
