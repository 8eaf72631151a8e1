// Frame pacing in the idle step: the sleep that keeps frames a set period
// apart, measured through the wrapped usleep and a controlled clock.

#include <gtest/gtest.h>

#include <cstdint>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

namespace {

using W = ofAppGlutWindow;

class FramePacing : public testing::Test {
protected:
    void SetUp() override {
        callLog::clear();
        glRecorder::clearSleeps();
        ofAppPtr = &app;
        testClock::freezeAtMillis(1700000000000);
        ofResetElapsedTimeCounter();
    }
    void TearDown() override {
        testClock::thaw();
        ofAppPtr = nullptr;
        bFrameRateSet = false;
    }

    W window;  // pacing off, counters at zero
    RecordingApp app;
    RecordingListeners listeners;
};

}  // namespace

TEST_F(FramePacing, SleepsOnlyAfterFirstFrameAndOnlyWhatIsLeft) {
    window.setFrameRate(60.0f);  // 16 ms a frame

    W::idle_cb();  // no frame yet: no sleep
    EXPECT_EQ(callLog::joined(), "app.update event.update");
    EXPECT_TRUE(glRecorder::sleeps().empty());

    nFrameCount = 1;
    const struct {
        int elapsed;
        bool sleeps;
        unsigned int micros;
    } cases[] = {{10, true, 6000}, {16, true, 0}, {17, false, 0}, {40, false, 0}};
    for (const auto& c : cases) {
        glRecorder::clearSleeps();
        testClock::advanceMillis(c.elapsed);
        W::idle_cb();
        ASSERT_EQ(glRecorder::sleeps().size(), c.sleeps ? 1u : 0u) << c.elapsed;
        if (c.sleeps) {
            EXPECT_EQ(glRecorder::sleeps()[0], c.micros);
        }
        EXPECT_EQ(prevMillis, ofGetElapsedTimeMillis());
    }
}

// Past 2^31 ms the elapsed milliseconds wrap to negative values; the period
// between two pacing stamps is still their 32-bit wrapping difference.
TEST_F(FramePacing, CarriesOnAcrossTheWrapOfTheMillisecondClock) {
    window.setFrameRate(60.0f);  // 16 ms a frame
    nFrameCount = 1;
    const struct {
        int64_t before;  // ms past the wrap of the stamp before (negative: before the wrap)
        int64_t elapsed;
        bool sleeps;
        unsigned int micros;
    } cases[] = {{-5, 10, true, 6000}, {-16, 16, true, 0}, {-1, 17, false, 0}, {0, 10, true, 6000}};
    constexpr int64_t kWrap = int64_t(1) << 31;
    for (const auto& c : cases) {
        testClock::freezeAtMillis(1700000000000);
        ofResetElapsedTimeCounter();
        testClock::advanceMillis(kWrap + c.before);
        W::idle_cb();  // the stamp before
        glRecorder::clearSleeps();
        testClock::advanceMillis(c.elapsed);
        W::idle_cb();
        ASSERT_EQ(glRecorder::sleeps().size(), c.sleeps ? 1u : 0u) << c.before << "+" << c.elapsed;
        if (c.sleeps) {
            EXPECT_EQ(glRecorder::sleeps()[0], c.micros) << c.before << "+" << c.elapsed;
        }
        EXPECT_EQ(prevMillis, ofGetElapsedTimeMillis());
    }
}
