// Levelled logging: the threshold, the level prefixes and printf formatting.

#include <gtest/gtest.h>

#include <string>

#include "utils/ofUtils.h"

namespace {

// Compares the exact text ofLog writes to stdout, prefix and newline included. No test here sets
// the threshold, so they all rely on it being at its default of 2.
std::string logged(int level, const char* text) {
    testing::internal::CaptureStdout();
    ofLog(level, "%s", text);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(Log, ThresholdAndPrefixes) {
    struct Case {
        int level;
        const char* expected;
    };
    // Levels below 2 are silent and 2 to 4 have a prefix each; from 5 up a message still passes
    // the threshold but is printed bare.
    const Case cases[] = {
        {-1, ""},
        {0, ""},
        {1, ""},
        {2, "OF_WARNING: msg\n"},
        {3, "OF_ERROR: msg\n"},
        {4, "OF_FATAL_ERROR: msg\n"},
        {5, "msg\n"},
        {7, "msg\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logged(c.level, "msg"), c.expected) << "level " << c.level;
    }
}

TEST(Log, FormatsArgumentsAndKeepsTrailingNewline) {
    testing::internal::CaptureStdout();
    // ofLog adds its newline even when the format already ends in one, hence the two in the
    // expected text.
    ofLog(OF_LOG_ERROR, "game mode error: selected format (%s) not available \n", "800x600:32@60");
    ofLog(OF_LOG_WARNING, "%d-%s", 42, "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OF_ERROR: game mode error: selected format (800x600:32@60) not available \n\n"
              "OF_WARNING: 42-x\n");
}

TEST(Log, TerminationMessageIsBelowThreshold) {
    EXPECT_EQ(logged(OF_LOG_VERBOSE, "GLUT OF app is being terminated!"), "");
}
