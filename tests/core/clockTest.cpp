// The clock: system time in a 32-bit wrapping millisecond scale, elapsed time
// from the reset, and its limits (float seconds past 2^24 ms, the wrap at 2^31).

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

namespace {

class Clock : public testing::Test {
protected:
    void TearDown() override { testClock::thaw(); }
};

constexpr int64_t kTwo31 = int64_t(1) << 31;
constexpr int64_t kTwo32 = int64_t(1) << 32;

}  // namespace

TEST_F(Clock, SystemTimeIsLow32BitsOfMilliseconds) {
    testClock::freeze(1000000000, 999999);  // 1000000000999 ms
    EXPECT_EQ(ofGetSystemTime(), -727378969);
    testClock::freeze(12, 345999);  // microseconds truncate
    EXPECT_EQ(ofGetSystemTime(), 12345);
}

TEST_F(Clock, ElapsedCountsFromReset) {
    testClock::freezeAtMillis(1700000000123);
    ofResetElapsedTimeCounter();
    EXPECT_EQ(ofGetElapsedTimeMillis(), 0);
    EXPECT_EQ(ofGetElapsedTimef(), 0.0f);
    testClock::advanceMillis(1500);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 1500);
    EXPECT_EQ(ofGetElapsedTimef(), 1.5f);
}

TEST_F(Clock, ElapsedSurvivesWrapOfTheMillisecondScale) {
    // Origins just before the signed and the unsigned 32-bit boundaries.
    for (int64_t boundary : {kTwo31, kTwo32, 5 * kTwo32}) {
        testClock::freezeAtMillis(boundary - 500);
        ofResetElapsedTimeCounter();
        testClock::advanceMillis(1500);
        EXPECT_EQ(ofGetElapsedTimeMillis(), 1500) << boundary;
        EXPECT_EQ(ofGetElapsedTimef(), 1.5f) << boundary;
    }
}

TEST_F(Clock, ClockSetBackGivesNegativeElapsed) {
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    testClock::advanceMillis(-2000);
    EXPECT_EQ(ofGetElapsedTimeMillis(), -2000);
    EXPECT_EQ(ofGetElapsedTimef(), -2.0f);
}

TEST_F(Clock, FloatSecondsLoseMillisecondsPastTwoTo24) {
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    testClock::advanceMillis((int64_t(1) << 24) + 1);  // one ms past 4 h 39 min
    EXPECT_EQ(ofGetElapsedTimeMillis(), (1 << 24) + 1);
    // The odd millisecond is lost in the float conversion.
    EXPECT_EQ(ofGetElapsedTimef(), 16777.216f);
}

TEST_F(Clock, DifferenceWrapsAfterTwoTo31Milliseconds) {
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    testClock::advanceMillis(kTwo31 - 1);  // 24 days 20 h 31 min 23.647 s
    EXPECT_EQ(ofGetElapsedTimeMillis(), 2147483647);
    EXPECT_EQ(ofGetElapsedTimef(), 2147483.648f);
    testClock::advanceMillis(1);  // one more and the signed difference wraps
    EXPECT_EQ(ofGetElapsedTimeMillis(), -2147483647 - 1);
    EXPECT_EQ(ofGetElapsedTimef(), -2147483.648f);
}
