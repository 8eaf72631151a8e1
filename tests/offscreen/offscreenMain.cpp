// Entry point of the offscreen tests: they run with no X display at all, and
// every run that ends the process runs in a freshly started copy. Touches the
// environment (DISPLAY) and GoogleTest's flags.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Whatever the caller's environment: nothing offscreen may need X.
    unsetenv("DISPLAY");
    testing::InitGoogleTest(&argc, argv);
    // Runs that end in exit() are re-executed rather than forked, so no
    // child inherits a half-copied GL driver from another test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
