// Entry point of the GL test binaries: opens the runtime's real 1024x768
// window once, on the X display named by DISPLAY, before any test runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "These tests need an X display: run them through scripts/test.\n");
        return 1;
    }
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    return RUN_ALL_TESTS();
}
