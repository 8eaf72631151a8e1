// Cameras without GL: the matrices a camera loads against GLM's of the same
// view, and the easy camera driven through the GLUT window's real input
// callbacks (drags of each button, wheel notches, a double-click), drawn
// through the recording renderer.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "graphics/ofCamera.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofEasyCam.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"
#include "vector/ofRecordingRenderer.h"

namespace {

void expectMatrix(const ofMatrix4x4& ours, const glm::mat4& theirs, const char* what) {
    const float* g = glm::value_ptr(theirs);  // column-major, as ours
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(ours.m[i], g[i], 1e-4f * (1.0f + std::fabs(g[i]))) << what << " element " << i;
    }
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        ofSetCurrentRenderer(&recording);
        recording.setupScreen(1024, 768);
    }
    void TearDown() override { ofSetCurrentRenderer(nullptr); }
    ofRecordingRenderer recording;
};

}  // namespace

TEST_F(CameraTest, MatricesAreGlmsOfTheSameView) {
    struct Case {
        ofVec3f eye, target, up;
        float fov, nearClip, farClip;
    };
    for (const Case& c : {Case{{0, 0, 500}, {0, 0, 0}, {0, 1, 0}, 60, 10, 5000},
                          Case{{300, -200, 150}, {10, 20, -30}, {0, 0, 1}, 35, 1, 800},
                          Case{{-40, 900, 1}, {0, 0, 0}, {1, 0, 0}, 90, 0.5f, 20000}}) {
        ofCamera cam;
        cam.setPosition(c.eye);
        cam.lookAt(c.target, c.up);
        cam.setFov(c.fov);
        cam.setNearClip(c.nearClip);
        cam.setFarClip(c.farClip);
        expectMatrix(cam.getProjectionMatrix(1024, 768),
                     glm::perspective(glm::radians(c.fov), 1024.0f / 768.0f, c.nearClip, c.farClip), "projection");
        expectMatrix(cam.getModelViewMatrix(),
                     glm::lookAt(glm::vec3(c.eye.x, c.eye.y, c.eye.z), glm::vec3(c.target.x, c.target.y, c.target.z),
                                 glm::vec3(c.up.x, c.up.y, c.up.z)),
                     "view");
        cam.enableOrtho();
        expectMatrix(cam.getProjectionMatrix(1024, 768),
                     glm::ortho(-512.0f, 512.0f, -384.0f, 384.0f, c.nearClip, c.farClip), "ortho");
    }
}

TEST_F(CameraTest, BeginLoadsItsMatricesAndEndPutsTheFramesBack) {
    const ofMatrix4x4 screenP = recording.getCurrentMatrix(OF_MATRIX_PROJECTION);
    const ofMatrix4x4 screenMV = recording.getCurrentMatrix(OF_MATRIX_MODELVIEW);
    ofCamera cam;
    cam.setPosition(100, 200, 300);
    cam.lookAt(ofVec3f(0, 0, 0));
    cam.begin();
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(recording.getCurrentMatrix(OF_MATRIX_PROJECTION).m[i], cam.getProjectionMatrix(1024, 768).m[i]);
        EXPECT_EQ(recording.getCurrentMatrix(OF_MATRIX_MODELVIEW).m[i], cam.getModelViewMatrix().m[i]);
    }
    cam.end();
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(recording.getCurrentMatrix(OF_MATRIX_PROJECTION).m[i], screenP.m[i]);
        EXPECT_EQ(recording.getCurrentMatrix(OF_MATRIX_MODELVIEW).m[i], screenMV.m[i]);
    }
    // The default camera shows the plane z = 0 one unit a pixel, centred.
    ofCamera plain;
    EXPECT_NEAR(plain.getPosition().z, 384.0f / std::tan(0.5235988f), 0.01f);
}

namespace {

using W = ofAppGlutWindow;

// The easy camera under real input: the window's callbacks as GLUT calls
// them, one frame (begin, end) after each step.
class EasyCamTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        nFrameCount = 1;  // input before the first frame is dropped
        windowW = 1024;
        windowH = 768;
        testClock::freezeAtMillis(1000000);
        ofResetElapsedTimeCounter();
    }
    void TearDown() override {
        testClock::thaw();
        CameraTest::TearDown();
    }
    void press(int millisLater) {
        testClock::advanceMillis(millisLater);
        W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 500, 400);
        frame();
        W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, 500, 400);
        frame();
    }
    void frame() {
        cam.begin();
        cam.end();
    }
    void drag(int button, int x0, int y0, int x1, int y1) {
        testClock::advanceMillis(1000);
        W::passive_motion_cb(x0, y0);
        W::mouse_cb(button, GLUT_DOWN, x0, y0);
        frame();
        W::motion_cb(x1, y1);
        frame();
        W::mouse_cb(button, GLUT_UP, x1, y1);
        frame();
    }
    ofEasyCam cam;
};

}  // namespace

TEST_F(EasyCamTest, DragsOrbitZoomAndPanTheWheelZoomsADoubleClickResets) {
    frame();
    const float d0 = cam.getDistance();
    // Left: 100 pixels right and 50 down turn it 40 degrees one way and 20 up.
    drag(GLUT_LEFT_BUTTON, 500, 400, 600, 450);
    EXPECT_NEAR(cam.getYaw(), -40.0f, 1e-3f);
    EXPECT_NEAR(cam.getPitch(), 20.0f, 1e-3f);
    EXPECT_NEAR(cam.getPosition().distance(cam.getTarget()), d0, 0.01f);
    // Right: dragging down goes farther, up comes back.
    drag(GLUT_RIGHT_BUTTON, 500, 400, 500, 500);
    const float farther = cam.getDistance();
    EXPECT_GT(farther, d0 * 1.5f);
    drag(GLUT_RIGHT_BUTTON, 500, 500, 500, 400);
    EXPECT_NEAR(cam.getDistance(), d0, d0 * 1e-4f);
    // The wheel: a notch up comes nearer, a notch down goes back.
    W::mouse_cb(3, GLUT_DOWN, 500, 400);
    W::mouse_cb(3, GLUT_UP, 500, 400);
    EXPECT_LT(cam.getDistance(), d0 * 0.95f);
    W::mouse_cb(4, GLUT_DOWN, 500, 400);
    W::mouse_cb(4, GLUT_UP, 500, 400);
    EXPECT_NEAR(cam.getDistance(), d0, d0 * 1e-4f);
    // Middle: the target moves, the view turns no further.
    drag(GLUT_MIDDLE_BUTTON, 500, 400, 560, 400);
    EXPECT_GT(cam.getTarget().length(), 1.0f);
    EXPECT_NEAR(cam.getYaw(), -40.0f, 1e-3f);
    // Two presses of the left button half a second apart are two clicks;
    // a tenth of a second apart, a double-click that puts it all back.
    press(1000);
    press(500);
    EXPECT_NEAR(cam.getYaw(), -40.0f, 1e-3f);
    press(100);
    EXPECT_EQ(cam.getYaw(), 0.0f);
    EXPECT_EQ(cam.getPitch(), 0.0f);
    EXPECT_EQ(cam.getTarget().length(), 0.0f);
    EXPECT_NEAR(cam.getDistance(), d0, 1e-3f);
}
