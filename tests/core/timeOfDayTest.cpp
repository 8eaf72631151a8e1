// The local time of day and the timestamp string, on a frozen wall clock in
// fixed time zones (POSIX TZ strings, so no zone database is needed).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

namespace {

// 2025-12-22 09:16:42.123456 UTC.
constexpr int64_t kSeconds = 1766395002;
// The timestamp shows whole milliseconds, cut and not rounded: 123456 microseconds give 123.
constexpr int64_t kMicros = 123456;

// The zone lives in the TZ environment variable, which the whole process shares, so each test
// saves it, sets its own and puts the old one back.
class TimeOfDay : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. hadTz tells an unset variable from an empty one.
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (hadTz) savedTz = tz;
        useZone("UTC0");
        testClock::freeze(kSeconds, kMicros);
    }
    void TearDown() override {
        testClock::thaw();
        if (hadTz) {
            setenv("TZ", savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Without this the C library could go on using the test's zone.
        tzset();
    }
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    bool hadTz = false;
    std::string savedTz;
};

}  // namespace

TEST_F(TimeOfDay, HoursMinutesSecondsAreLocal) {
    struct Case {
        const char* tz;
        int hours, minutes, seconds;
    };
    // POSIX zone strings count positive to the west, so IST-5:30 is ahead of UTC: 09:16 + 5:30 =
    // 14:46.
    const Case cases[] = {
        {"UTC0", 9, 16, 42},
        {"IST-5:30", 14, 46, 42},  // UTC+5:30
        {"HST10", 23, 16, 42},     // UTC-10: the day before
    };
    for (const Case& c : cases) {
        useZone(c.tz);
        EXPECT_EQ(ofGetHours(), c.hours) << c.tz;
        EXPECT_EQ(ofGetMinutes(), c.minutes) << c.tz;
        EXPECT_EQ(ofGetSeconds(), c.seconds) << c.tz;
    }
    useZone("UTC0");
    testClock::advanceMillis(16999);  // to 09:16:59.122
    EXPECT_EQ(ofGetSeconds(), 59);
    testClock::advanceMillis(1000);  // 09:17:00.122
    EXPECT_EQ(ofGetSeconds(), 0);
    EXPECT_EQ(ofGetMinutes(), 17);
    // Forty-three minutes after 09:17 the minute wraps to 0 and carries into the hour.
    testClock::advanceMillis(int64_t{43} * 60 * 1000);
    EXPECT_EQ(ofGetHours(), 10);
    EXPECT_EQ(ofGetMinutes(), 0);
}

TEST_F(TimeOfDay, TimestampString) {
    EXPECT_EQ(ofGetTimestampString(), "2025-12-22-09-16-42-123");
    useZone("HST10");
    EXPECT_EQ(ofGetTimestampString(), "2025-12-21-23-16-42-123");
    useZone("UTC0");
    testClock::freeze(kSeconds, 7000);  // milliseconds keep three digits
    EXPECT_EQ(ofGetTimestampString(), "2025-12-22-09-16-42-007");

    struct Case {
        const char* format;
        const char* want;
    };
    // %i stands for the three-digit milliseconds, beside strftime's own codes. A doubled percent
    // is consumed as a pair, so in %%i the i stays a letter; a lone percent at the end is kept.
    const Case cases[] = {
        {"%H:%M:%S.%i", "09:16:42.007"},
        {"%i%i", "007007"},
        {"100%% at %Hh", "100% at 09h"},
        {"%%i stays", "%i stays"},
        {"ends in %", "ends in %"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ofGetTimestampString(c.format), c.want) << c.format;

    // Longer than any first guess at the buffer.
    std::string longFormat, longWant;
    // 300 repeats turn a format of 900 characters into a result of 1500.
    for (int i = 0; i < 300; i++) {
        longFormat += "%Y-";
        longWant += "2025-";
    }
    EXPECT_EQ(ofGetTimestampString(longFormat), longWant);
}
