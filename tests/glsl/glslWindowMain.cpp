// Entry point of the GLSL window tests: the sketch's own call picks the GLSL
// renderer before the runtime's real 1024x768 GLUT window opens, so every
// test here draws through it on a 3.3 core profile context.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofRendererKind.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "These tests need an X display: run them through scripts/test.\n");
        return 1;
    }
    // The child rendering offscreen must use the default renderer.
    unsetenv("RINGS_RENDERER");
    ofSetRendererKind(OF_RENDERER_GLSL);
    static ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    return RUN_ALL_TESTS();
}
