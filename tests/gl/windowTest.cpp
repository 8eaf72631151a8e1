/*
 * Checks the GLUT window runtime, from the creation of the window to the pacing of idle steps, by
 * comparing recorded calls and global state with expected values. Tests of single frames use a
 * fixture that points the runtime's globals at a recording app, runs one display step and compares
 * the call log as one string. Swap-interval calls are caught where their entry points are looked
 * up: the runtime gets a recorder, which notes the call and passes it on to the driver's function.
 * Because the globals outlive a test, the fixture puts shared ones back afterwards, and the GL
 * defaults must be read before anything draws.
 */
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "platform/swapInterval.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

#include <cstring>
#include <vector>

namespace {
// Swaps a looked-up entry point for its recorder and saves the real address in keep for
// forwarding. Fn is deduced from both keep and recorder, so the two must have the same signature.
template <class Fn>
__GLXextFuncPtr interpose(__GLXextFuncPtr real, Fn& keep, Fn recorder) {
    keep = reinterpret_cast<Fn>(real);
    // A missing entry point stays null, so the runtime still sees it as missing and a recorder is
    // never handed out without a function to forward to.
    return real ? reinterpret_cast<__GLXextFuncPtr>(recorder) : nullptr;
}
// Declared ahead because the lookup wrapper below needs the recorders and the saved pointers
// before their definitions further down.
void recordEXT(Display*, GLXDrawable, int);
int recordMESA(unsigned int);
int recordSGI(int);
extern void (*realEXT)(Display*, GLXDrawable, int);
extern int (*realMESA)(unsigned int);
extern int (*realSGI)(int);
}  // namespace

extern "C" __GLXextFuncPtr __real_glXGetProcAddressARB(const GLubyte* name);
// With the linker's --wrap option, calls to glXGetProcAddressARB land here, and the __real_ name
// reaches the library's own function. Names other than the three swap-control ones pass through
// unchanged.
extern "C" __GLXextFuncPtr __wrap_glXGetProcAddressARB(const GLubyte* name) {
    __GLXextFuncPtr real = __real_glXGetProcAddressARB(name);
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "glXSwapIntervalEXT") == 0) return interpose(real, realEXT, &recordEXT);
    if (std::strcmp(n, "glXSwapIntervalMESA") == 0) return interpose(real, realMESA, &recordMESA);
    if (std::strcmp(n, "glXSwapIntervalSGI") == 0) return interpose(real, realSGI, &recordSGI);
    return real;
}

namespace {

using W = ofAppGlutWindow;

// Runs display steps with a recording app; restores the shared state after.
class DisplayStep : public testing::Test {
protected:
    // Gives every test the same start: automatic clearing on, screen setup on, and a window of
    // 1024 x 768. Tests then change just the globals they are about.
    void SetUp() override {
        callLog::clear();
        ofAppPtr = &app;
        bBakgroundAuto = true;
        bNewScreenMode = false;
        bEnableSetupScreen = true;
        windowW = 1024;
        windowH = 768;
    }
    // Runs after failed assertions too, so a frozen clock, an active recorder or a pointer to this
    // fixture's app does not leak into the next test.
    void TearDown() override {
        glRecorder::record(false);
        testClock::thaw();
        ofAppPtr = nullptr;
        bBakgroundAuto = true;
        bFrameRateSet = false;
        bNewScreenMode = false;
        requestedWidth = 1024;
        requestedHeight = 768;
        glRecorder::clearDraws();
    }
    // Runs one display step and returns its calls as a string separated by spaces. The log is
    // cleared first and recording is on only around the step, so calls made while a test prepares
    // its state do not show up.
    std::string frame() {
        callLog::clear();
        glRecorder::record(true);
        W::display();
        glRecorder::record(false);
        return callLog::joined();
    }

    // ofAppPtr points at this member during a test, so it must be reset before the fixture is
    // destroyed; TearDown does that.
    RecordingApp app;
    RecordingListeners listeners;
};

// The runtime looks the swap-control entry points up at run time; each
// lookup is wrapped so that the call it leads to is recorded and forwarded.
struct SwapCall {
    std::string fn;
    int interval;
    GLXDrawable drawable;
};
std::vector<SwapCall> swapCalls;
// Filled in by interpose when the runtime looks the name up. The recorders call through these
// without a check, which works because they are handed out only when the real address is not null.
void (*realEXT)(Display*, GLXDrawable, int);
int (*realMESA)(unsigned int);
int (*realSGI)(int);

void recordEXT(Display* dpy, GLXDrawable d, int i) {
    swapCalls.push_back({"EXT", i, d});
    realEXT(dpy, d, i);
}
int recordMESA(unsigned int i) {
    // This call takes no drawable, so 0 is stored in its place; the interval is converted to int
    // to fit the shared record.
    swapCalls.push_back({"MESA", static_cast<int>(i), 0});
    return realMESA(i);
}
int recordSGI(int i) {
    swapCalls.push_back({"SGI", i, 0});
    return realSGI(i);
}

}  // namespace

TEST(WindowCreation, OpensTheRequestedWindow) {
    const glRecorder::WindowSetup& s = glRecorder::windowSetup();
    EXPECT_EQ(s.initArgc, 1);
    EXPECT_EQ(s.initArgv0, "rings");
    // The same mask as GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH: 0 + 2 + 8 + 16 = 26.
    EXPECT_EQ(s.displayMode, 26u);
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
    EXPECT_EQ(bgColor[0], 200.0f / 255.0f);
    EXPECT_EQ(bgColor[3], 1.0f);
}

TEST(WindowCreation, InitializeRegistersTheTenCallbacksInOrder) {
    nFramesSinceWindowResized = 7;
    W window;
    window.initializeWindow();
    const auto& r = glRecorder::registrations();
    ASSERT_EQ(r.size(), 10u);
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

// The choice goes by rank and not by position in the list: EXT before MESA before SGI, even where
// SGI is named first. A longer name that merely starts with a known one does not count.
TEST(VerticalSync, ChoosesTheBestOfferedControl) {
    const struct {
        const char* extensions;
        SwapControl expected;
    } cases[] = {
        {nullptr, SwapControl::Unavailable},
        {"", SwapControl::Unavailable},
        {"GLX_EXT_swap_control_tear GLX_OML_swap_method", SwapControl::Unavailable},  // whole names only
        {"GLX_SGI_swap_control GLX_MESA_swap_control", SwapControl::MESA},
        {"GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control", SwapControl::EXT},
        {"GLX_EXT_swap_control_tear GLX_SGI_swap_control", SwapControl::SGI},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseSwapControl(c.extensions), c.expected) << (c.extensions ? c.extensions : "null");
    }
}

TEST(VerticalSync, SetsIntervalThroughWhatTheDisplayOffers) {
    Display* dpy = glXGetCurrentDisplay();
    // The expected control is worked out from the display's own extension list, so the test adapts
    // to the driver it runs on.
    const SwapControl offered = chooseSwapControl(glXQueryExtensionsString(dpy, DefaultScreen(dpy)));
    swapCalls.clear();
    ofSetVerticalSync(true);
    ofSetVerticalSync(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (offered == SwapControl::Unavailable) {
        // Mesa's software GLX on a virtual display offers none: nothing is called.
        EXPECT_TRUE(swapCalls.empty());
        return;
    }
    ASSERT_EQ(swapCalls.size(), 2u);
    EXPECT_EQ(swapCalls[0].interval, 1);
    EXPECT_EQ(swapCalls[1].interval, 0);
    // Only the EXT call names a drawable; the other recorders store 0 there, so there is nothing
    // to compare for them.
    if (offered == SwapControl::EXT) {
        EXPECT_EQ(swapCalls[0].drawable, glXGetCurrentDrawable());
    }
}

TEST_F(DisplayStep, FrameOrderWithAutoClear) {
    // Starts well past the first frames, so that the single clear in the log comes from automatic
    // clearing.
    nFrameCount = 10;
    EXPECT_EQ(frame(), "clear app.draw event.draw swap");
    EXPECT_EQ(nFrameCount, 11);
    const glRecorder::Viewport v = glRecorder::lastViewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.w, 1024);
    EXPECT_EQ(v.h, 768);
}

// Both counters start at 0, and frames 0, 1 and 2 clear before and after drawing; the fourth does
// not clear. A resize restarts only the trailing clear, again for three frames, because
// nFrameCount is already 4 by then.
TEST_F(DisplayStep, WithoutAutoClearOnlyFirstFramesAndResizesClear) {
    bBakgroundAuto = false;
    nFrameCount = 0;
    nFramesSinceWindowResized = 0;
    const std::string both = "clear app.draw event.draw clear swap";
    const std::string none = "app.draw event.draw swap";
    const std::string after = "app.draw event.draw clear swap";
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), both);
    EXPECT_EQ(frame(), none);
    W::resize_cb(1024, 768);
    callLog::clear();
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), after);
    EXPECT_EQ(frame(), none);
}

TEST_F(DisplayStep, NoAppStillClearsDrawsEventAndCounts) {
    ofAppPtr = nullptr;
    nFrameCount = 5;
    EXPECT_EQ(frame(), "clear event.draw swap");
    EXPECT_EQ(nFrameCount, 6);
}

// A height of 0 is raised to 1 for the viewport, while the width passes through unchanged.
TEST_F(DisplayStep, ZeroHeightGivesOnePixelViewport) {
    windowH = 0;
    frame();
    EXPECT_EQ(glRecorder::lastViewport().h, 1);
    EXPECT_EQ(glRecorder::lastViewport().w, 1024);
}

TEST_F(DisplayStep, FrameRateIsSmoothedAndSkipsVanishingIntervals) {
    testClock::freezeAtMillis(1700000000000);
    // Elapsed time restarts at the frozen instant, so it agrees with timeThen = 0 and the first
    // interval is exactly the 20 ms added below.
    ofResetElapsedTimeCounter();
    timeThen = 0.0f;
    frameRate = 60.0f;

    testClock::advanceMillis(20);  // 50 fps
    frame();
    // The new rate is nine tenths of the old one plus a tenth of the current one: 0.9 * 60 + 0.1 *
    // 50 = 59.
    EXPECT_FLOAT_EQ(frameRate, 59.0f);
    // The interval is computed in float and stored as a double, so the expected value takes the
    // same route; a plain 0.02 would differ.
    EXPECT_DOUBLE_EQ(lastFrameTime, static_cast<double>(0.02f));
    EXPECT_EQ(timeThen, 0.02f);

    frame();  // same clock reading: dt 0
    // An interval of 0 would mean dividing by zero, so the smoothed rate stays as it was, although
    // the last frame time does become 0.
    EXPECT_FLOAT_EQ(frameRate, 59.0f);
    EXPECT_EQ(lastFrameTime, 0.0);

    testClock::advanceMillis(10);  // 100 fps
    frame();
    // 0.9 * 59 + 0.1 * 100 = 63.1. The interval is now a difference of two floats, 0.03 - 0.02,
    // which is not exact, hence the tolerance.
    EXPECT_NEAR(frameRate, 0.9f * 59.0f + 10.0f, 1e-3);
}

TEST_F(DisplayStep, DisabledSetupScreenLeavesMatricesAlone) {
    bEnableSetupScreen = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3.0f, 0.0f, 0.0f);
    frame();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores matrices by column, so element 12 is the x translation. It keeps its 3 only if the
    // display step loaded no matrix of its own.
    EXPECT_EQ(m[12], 3.0f);
}

TEST_F(DisplayStep, IdlePacesOnlyAfterFirstFrame) {
    W window;  // pacing off, counters at zero
    // Assigned after the window is built, so the idle step has an app whatever the constructor did
    // to the pointer.
    ofAppPtr = &app;
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    window.setFrameRate(60.0f);  // 16 ms a frame
    glRecorder::clearSleeps();

    callLog::clear();
    W::idle_cb();  // no frame yet: no sleep
    EXPECT_EQ(callLog::joined(), "app.update event.update");
    EXPECT_TRUE(glRecorder::sleeps().empty());

    // Set by hand to stand for a frame already drawn, which turns pacing on without running a
    // display step.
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
        // Has to hold before the recorded sleep is read, since element 0 exists only when there
        // was one.
        ASSERT_EQ(glRecorder::sleeps().size(), c.sleeps ? 1u : 0u) << c.elapsed;
        if (c.sleeps) {
            EXPECT_EQ(glRecorder::sleeps()[0], c.micros);
        }
        // The reference time moves on whether or not the step slept, so one late step does not
        // shorten the waits that follow.
        EXPECT_EQ(prevMillis, ofGetElapsedTimeMillis());
    }
}
