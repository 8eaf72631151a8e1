// The log threshold: raised and lowered at run time, 2 until then.
#include <gtest/gtest.h>

#include <string>

#include "utils/ofUtils.h"

namespace {
// Captures what ofLog prints to stdout while the process-wide threshold moves. The steps depend on
// their order, since each check relies on the level set before it.
std::string logged(int level) {
    testing::internal::CaptureStdout();
    ofLog(level, "m");
    return testing::internal::GetCapturedStdout();
}
}  // namespace

TEST(LogLevel, ThresholdMovesBothWays) {
    // Holds only while nothing earlier in the process has moved the threshold.
    EXPECT_EQ(logged(OF_LOG_NOTICE), "") << "default threshold is the warning level";
    EXPECT_EQ(logged(OF_LOG_WARNING), "OF_WARNING: m\n");

    ofSetLogLevel(OF_LOG_VERBOSE);
    EXPECT_EQ(logged(OF_LOG_VERBOSE), "OF_VERBOSE: m\n");
    EXPECT_EQ(logged(-1), "") << "below every level";

    ofSetLogLevel(OF_LOG_FATAL_ERROR);
    EXPECT_EQ(logged(OF_LOG_ERROR), "");
    EXPECT_EQ(logged(OF_LOG_FATAL_ERROR), "OF_FATAL_ERROR: m\n");

    // Also puts the default back for tests that run later in the same process.
    ofSetLogLevel(OF_LOG_WARNING);
    EXPECT_EQ(logged(OF_LOG_NOTICE), "");
}
