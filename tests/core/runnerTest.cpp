// The runner: what ofSetupOpenGL and ofRunApp hand the window, the window
// size it reports, and the exit sequence with its shutdown hooks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "app/ofAppBaseWindow.h"
#include "app/ofAppRunner.h"
#include "graphics/ofImageFile.h"
#include "sound/ofSoundPlayer.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

// The shutdown hooks (tests/support/exitHookWraps.cpp) and their back-end
// calls are wrapped at link time so that the exit sequence can be observed;
// every wrapper forwards.
extern "C" {
int __real_FMOD_System_Close(void*);
void __real_ExitMovies();
void __real_FreeImage_DeInitialise();

int __wrap_FMOD_System_Close(void* sys) {
    callLog::add("FMOD_System_Close");
    return __real_FMOD_System_Close(sys);
}
void __wrap_ExitMovies() {
    callLog::add("ExitMovies");
    __real_ExitMovies();
}
void __wrap_FreeImage_DeInitialise() {
    callLog::add("FreeImage_DeInitialise");
    __real_FreeImage_DeInitialise();
}
}

namespace {

// A window of our own interface whose loop returns at once, so that the
// runner can be driven without GLUT.
class ReturningWindow : public ofAppBaseWindow {
public:
    void setupOpenGL(int w, int h, int mode) override {
        callLog::add("window.setupOpenGL(" + std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(mode) +
                     ")");
    }
    void initializeWindow() override { callLog::add("window.initializeWindow"); }
    void runAppViaInfiniteLoop(ofBaseApp* app) override {
        callLog::add(std::string("window.run(") + (app ? "app" : "null") + ")");
        elapsedAtLoop = ofGetElapsedTimeMillis();
        if (app) mouseAtLoop = {app->mouseX, app->mouseY};
    }
    ofPoint getWindowSize() override { return size; }

    ofPoint size{1024.0f, 768.0f, 0.0f};
    int elapsedAtLoop = -1;
    std::pair<int, int> mouseAtLoop{-1, -1};
};

class Runner : public testing::Test {
protected:
    void SetUp() override { callLog::clear(); }
    void TearDown() override { testClock::thaw(); }
};

// Runs the app through the runner and exits the process, printing what the
// exit sequence did to standard error. With images, the image codecs are
// started first, as loading or saving an image starts them.
[[noreturn]] void runThenExit(ofBaseApp* app, bool withImages = false) {
    static ReturningWindow window;
    static RecordingListeners listeners;
    // Registered before the runner's handler, so it runs after it.
    std::atexit([] { std::cerr << callLog::joined(); });
    if (withImages) ofInitFreeImage();
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(app);
    callLog::clear();
    std::exit(0);
}

}  // namespace

TEST_F(Runner, SetupRecordsWindowAndPassesModeThrough) {
    ReturningWindow window;
    ofSetupOpenGL(&window, 640, 480, OF_GAME_MODE);
    EXPECT_EQ(callLog::joined(), "window.setupOpenGL(640,480,2)");
}

TEST_F(Runner, RunResetsMouseAndClockBeforeLoop) {
    ReturningWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    testClock::advanceMillis(5000);  // time before the run must not count

    RecordingApp* app = new RecordingApp;
    app->mouseX = 11;
    app->mouseY = 12;
    callLog::clear();
    ofRunApp(app);

    EXPECT_EQ(callLog::joined(), "window.initializeWindow window.run(app)");
    EXPECT_EQ(window.elapsedAtLoop, 0);
    EXPECT_EQ(window.mouseAtLoop, std::make_pair(0, 0));
    ofExitCallback();  // the runner owns the app: let it go
}

TEST_F(Runner, WidthAndHeightTruncateTheWindowSize) {
    ReturningWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    EXPECT_EQ(ofGetWidth(), 1024);
    EXPECT_EQ(ofGetHeight(), 768);
    window.size = ofPoint(640.9f, 479.99f, 0.0f);
    EXPECT_EQ(ofGetWidth(), 640);
    EXPECT_EQ(ofGetHeight(), 479);
}

// The image codecs' hook is registered when they start, so it runs only
// then, still after the other back-ends and before the application's exit.
// (It is called through the pointer registered, which the link-time wrap
// does not see: its back-end's close shows it.)
TEST(RunnerDeathTest, ExitSequenceRunsOnceInOrder) {
    EXPECT_EXIT(runThenExit(new RecordingApp), testing::ExitedWithCode(0),
                "^hook.fmod hook.quicktime app.exit event.exit app.~$");
    EXPECT_EXIT(runThenExit(new RecordingApp, true), testing::ExitedWithCode(0),
                "^hook.fmod hook.quicktime FreeImage_DeInitialise app.exit event.exit app.~$");
}

TEST(RunnerDeathTest, ExitSequenceWithoutAppStillNotifies) {
    EXPECT_EXIT(runThenExit(nullptr), testing::ExitedWithCode(0), "^hook.fmod hook.quicktime event.exit$");
    EXPECT_EXIT(runThenExit(nullptr, true), testing::ExitedWithCode(0),
                "^hook.fmod hook.quicktime FreeImage_DeInitialise event.exit$");
}

TEST_F(Runner, HookClosesItsBackEndOnlyWhileOpen) {
    bFmodInitialized = true;
    ofSoundPlayer::closeFmod();
    ofSoundPlayer::closeFmod();
    EXPECT_FALSE(bFmodInitialized);
    EXPECT_EQ(callLog::joined(), "hook.fmod FMOD_System_Close hook.fmod");
}
