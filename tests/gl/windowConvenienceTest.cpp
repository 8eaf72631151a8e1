// The window conveniences against the real GLUT window: what they ask of the
// window shows up in what GLUT reports back.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/ofAppGlutWindowState.h"
#include "app/ofAppRunner.h"

namespace {

// Lets GLUT process the X events until the condition holds or 5 s pass.
template <typename Condition>
bool settles(Condition holds) {
    for (int i = 0; i < 500; i++) {
        glutMainLoopEvent();
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool xWindowNamed(const std::string& name) {
    std::FILE* p = popen("xwininfo -root -tree 2>/dev/null", "r");
    if (p == nullptr) return false;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    pclose(p);
    return out.find("\"" + name + "\"") != std::string::npos;
}

}  // namespace

TEST(WindowConveniences, ShapePositionCursorAndScreen) {
    glutDisplayFunc([] {});  // GLUT insists on one before it handles events
    ofSetWindowShape(640, 480);
    EXPECT_TRUE(settles([] { return glutGet(GLUT_WINDOW_WIDTH) == 640 && glutGet(GLUT_WINDOW_HEIGHT) == 480; }));
    ofSetWindowPosition(30, 40);
    EXPECT_TRUE(settles([] { return glutGet(GLUT_WINDOW_X) == 30 && glutGet(GLUT_WINDOW_Y) == 40; }))
        << glutGet(GLUT_WINDOW_X) << "," << glutGet(GLUT_WINDOW_Y);
    ofSetWindowShape(1024, 768);
    EXPECT_TRUE(settles([] { return glutGet(GLUT_WINDOW_WIDTH) == 1024; }));

    ofHideCursor();
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
    ofShowCursor();
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_LEFT_ARROW);

    // GLUT reports no title: ask the X server for the window's name.
    ofSetWindowTitle("rings convenience test title");
    EXPECT_TRUE(settles([] { return xWindowNamed("rings convenience test title"); }));

    EXPECT_EQ(ofGetScreenWidth(), glutGet(GLUT_SCREEN_WIDTH));
    EXPECT_EQ(ofGetScreenHeight(), glutGet(GLUT_SCREEN_HEIGHT));
    EXPECT_GE(ofGetScreenWidth(), 1024);

    lastFrameTime = 0.025;
    EXPECT_EQ(ofGetLastFrameTime(), 0.025);
}
