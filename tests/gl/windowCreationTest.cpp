// Window creation: the GLUT window the runtime opens, the GL defaults it
// applies, and the callbacks it registers.

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <utility>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "tests/gl/glRecorder.h"

namespace {
using W = ofAppGlutWindow;
}

// The recorder's setup holds what the runtime asked GLUT for, while the glutGet calls report on
// the window that exists, so a request that was made but not granted still fails here.
TEST(WindowCreation, OpensTheRequestedWindow) {
    const glRecorder::WindowSetup& s = glRecorder::windowSetup();
    EXPECT_EQ(s.initArgc, 1);
    EXPECT_EQ(s.initArgv0, "rings");
    EXPECT_EQ(s.displayMode, static_cast<unsigned>(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH));
    EXPECT_EQ(s.initWidth, 1024);
    EXPECT_EQ(s.initHeight, 768);
    EXPECT_EQ(s.createWindowCalls, 1);
    EXPECT_EQ(s.title, "");
    EXPECT_EQ(s.graphicDefaultsCalls, 1);
    EXPECT_EQ(requestedWidth, 1024);
    EXPECT_EQ(requestedHeight, 768);
    EXPECT_EQ(ofGetWidth(), 1024);
    EXPECT_EQ(ofGetHeight(), 768);
    EXPECT_EQ(glutGet(GLUT_WINDOW_DOUBLEBUFFER), 1);
    // How many bits the window gets depends on the visual the display provides, so only the
    // presence of alpha and depth is checked.
    EXPECT_GT(glutGet(GLUT_WINDOW_ALPHA_SIZE), 0);
    EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
}

TEST(WindowCreation, GraphicDefaultsReachGL) {
    // Read before any other test draws: these are the defaults as created.
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[3], 1.0f);
    // 200 / 255 is about 0.784. The comparison is exact, so the stored component has to be the
    // very same float as this division gives.
    EXPECT_EQ(bgColor[0], 200.0f / 255.0f);
    EXPECT_EQ(bgColor[3], 1.0f);
}

TEST(WindowCreation, InitializeRegistersTheTenCallbacksInOrder) {
    // Seeded with a value other than 0, so that the 0 expected at the end proves that setting up
    // the window reset the counter.
    nFramesSinceWindowResized = 7;
    W window;
    window.initializeWindow();
    const auto& r = glRecorder::registrations();
    // Stops the test on a wrong count, because the loop below indexes r up to 9.
    ASSERT_EQ(r.size(), 10u);
    // Handlers of different signatures are compared by address as void*, which POSIX platforms
    // allow for function pointers. The position in this table is the expected order of
    // registration.
    const std::pair<const char*, void*> expected[] = {
        {"glutMouseFunc", reinterpret_cast<void*>(&W::mouse_cb)},
        {"glutMotionFunc", reinterpret_cast<void*>(&W::motion_cb)},
        {"glutPassiveMotionFunc", reinterpret_cast<void*>(&W::passive_motion_cb)},
        {"glutIdleFunc", reinterpret_cast<void*>(&W::idle_cb)},
        {"glutDisplayFunc", reinterpret_cast<void*>(&W::display)},
        {"glutKeyboardFunc", reinterpret_cast<void*>(&W::keyboard_cb)},
        {"glutKeyboardUpFunc", reinterpret_cast<void*>(&W::keyboard_up_cb)},
        {"glutSpecialFunc", reinterpret_cast<void*>(&W::special_key_cb)},
        {"glutSpecialUpFunc", reinterpret_cast<void*>(&W::special_key_up_cb)},
        {"glutReshapeFunc", reinterpret_cast<void*>(&W::resize_cb)},
    };
    for (size_t i = 0; i < 10; i++) {
        EXPECT_EQ(r[i].name, expected[i].first);
        EXPECT_EQ(r[i].fn, expected[i].second) << r[i].name;
    }
    EXPECT_EQ(nFramesSinceWindowResized, 0);
}
