// The offscreen window with no display: its context, the frames it hands to
// its target, the stepped clock they see, and the exit sequence at the end.
// Touches EGL, GL and the runner's globals; every run is in a child process.

// Each run ends the process, so it runs as a death test; what a run checks
// inside is printed and turned into its exit status.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"
#include "utils/ofUtils.h"

// The shutdown hooks are wrapped (tests/support/exitHookWraps.cpp) so that
// the exit sequence shows in the call log.

namespace {

// What the run found wrong; printed at exit, and the exit status is 1 then.
std::string failures;
void expect(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
}

// Renders the listed times; records each frame and the finish in callLog,
// stops after the frame `stopAfter`, and returns `status` from finish (1
// instead when a check failed).
class ScriptedTarget : public ofRenderTarget {
public:
    explicit ScriptedTarget(std::vector<long long> times) : millis(std::move(times)) {}

    int frameCount() override { return static_cast<int>(millis.size()); }
    long long frameMillis(int index) override { return millis.at(static_cast<std::size_t>(index)); }
    bool receiveFrame(int index, const unsigned char* rgba, int width, int height) override {
        callLog::add("target.frame(" + std::to_string(index) + ")");
        if (onFrame) onFrame(index, rgba, width, height);
        return index != stopAfter;
    }
    int finish(int framesDone) override {
        callLog::add("target.finish(" + std::to_string(framesDone) + ")");
        if (onFinish) onFinish();
        return failures.empty() ? status : 1;
    }

    std::vector<long long> millis;
    int stopAfter = -1;
    int status = 0;
    void (*onFrame)(int, const unsigned char*, int, int) = nullptr;
    void (*onFinish)() = nullptr;
};

ofAppEGLWindow* offscreen = nullptr;

// Runs app offscreen at w x h as an unchanged sketch main would run it: the
// sketch constructs and hands over a GLUT window, which the override
// replaces. Prints the call log (unless asked not to) and the failures at exit.
[[noreturn]] void renderOffscreen(ofBaseApp* app, ScriptedTarget* target, int w, int h, bool printLog) {
    static bool printCalls = printLog;
    // Registered before the runner's handler, so it runs after it.
    std::atexit([] { std::cerr << (printCalls ? callLog::joined() : "") << failures; });
    static ofAppEGLWindow window(target, w, h);
    offscreen = &window;
    ofSetWindowOverride(&window);
    static ofAppGlutWindow sketchWindow;  // never set up: nothing here may call GLUT
    ofSetupOpenGL(&sketchWindow, 1024, 768, OF_WINDOW);
    callLog::clear();
    ofRunApp(app);
    std::abort();  // the window's loop ends the process
}

// RGBA of the pixel x across and y down from the top-left corner.
std::vector<int> pixelAt(const unsigned char* rgba, int width, int x, int y) {
    const unsigned char* p = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
std::string text(const std::vector<int>& v) {
    std::string s;
    for (int c : v) s += (s.empty() ? "" : ",") + std::to_string(c);
    return s;
}

}  // namespace

TEST(OffscreenContext, DesktopCompatibilityGLWithRGBA8AndDepth24WithoutDisplay) {
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    ofAppEGLWindow window(nullptr, 320, 200);
    std::string error;
    ASSERT_TRUE(window.createContext(&error)) << error;
    EXPECT_TRUE(window.createContext(&error)) << "a second call keeps the context";

    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0) << version;
    EXPECT_EQ(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << version;

    GLint bits[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; i++) {
        const GLenum names[] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS};
        glGetIntegerv(names[i], &bits[i]);
    }
    EXPECT_EQ(std::vector<GLint>(bits, bits + 5), (std::vector<GLint>{8, 8, 8, 8, 24}));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 200);

    // The fixed-function calls the runtime draws with run without error.
    ofSetupGraphicDefaults();
    ofSetupScreen();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_GE(window.getMaxRenderWidth(), 4096);
    EXPECT_GE(window.getMaxRenderHeight(), 4096);
    // A software renderer means Mesa's software device was passed over.
    if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos) {
        EXPECT_EQ(window.getPlatform(), ofEGLPlatform::Surfaceless) << renderer;
    } else {
        EXPECT_NE(window.getPlatform(), ofEGLPlatform::None) << renderer;
    }
}

TEST(OffscreenContext, ImpossibleSizesGiveOneLineReasons) {
    std::string error;
    ofAppEGLWindow sized(nullptr, 16, 16);
    ASSERT_TRUE(sized.createContext(&error)) << error;
    const int maxW = sized.getMaxRenderWidth();
    const int maxH = sized.getMaxRenderHeight();

    const struct {
        int w, h;
        const char* mentions;
    } cases[] = {
        {0, 48, "0x48"},
        {64, -3, "64x-3"},
        {maxW + 1, 16, "larger"},
        {16, maxH + 1, "larger"},
    };
    for (const auto& c : cases) {
        ofAppEGLWindow window(nullptr, c.w, c.h);
        error.clear();
        EXPECT_FALSE(window.createContext(&error)) << c.w << "x" << c.h;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(error.empty());
    }
}

TEST(OffscreenContextDeathTest, SetupWithoutAContextEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            static ofAppEGLWindow window(nullptr, 0, 0);
            ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
        },
        testing::ExitedWithCode(1), "");
}

// The whole run, as the GLUT window runs it: setup and update, the setup and
// update events, the first frame's draw, the draw event and the frame handed
// over, then per frame update, the update event, draw, the draw event and the
// frame; finally the runner's exit sequence with the target's status.
TEST(OffscreenRunDeathTest, FramesThenTheExitSequenceWithTheTargetsStatus) {
    auto run = [] {
        static RecordingListeners listeners;
        static ScriptedTarget target({0, 40, 80});
        target.status = 7;
        renderOffscreen(new RecordingApp, &target, 64, 48, true);
    };
    const std::string frame = " app.update event.update app.draw event.draw target.frame\\(N\\)";
    std::string expected = "^app.setup app.update event.setup event.update app.draw event.draw target.frame\\(0\\)";
    for (const char* n : {"1", "2"}) expected += std::string(frame).replace(frame.find('N'), 1, n);
    expected += " target.finish\\(3\\) hook.fmod hook.quicktime app.exit event.exit app.~$";
    EXPECT_EXIT(run(), testing::ExitedWithCode(7), expected);
}

TEST(OffscreenRunDeathTest, TargetStopsEarly) {
    auto run = [] {
        static ScriptedTarget target({0, 40, 80, 120, 160});
        target.stopAfter = 1;
        target.status = 3;
        renderOffscreen(new RecordingApp, &target, 64, 48, true);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(3),
                "^app.setup app.update app.draw target.frame\\(0\\) app.update app.draw "
                "target.frame\\(1\\) target.finish\\(1\\) hook.fmod hook.quicktime app.exit app.~$");
}

namespace {

// Records what the clock and the frame statistics say inside every frame;
// draw takes its time on one frame, so wall time would show.
class ClockProbe : public ofBaseApp {
public:
    void update() override { updateMillis.push_back(ofGetElapsedTimeMillis()); }
    void draw() override {
        if (ofGetFrameNum() == 1) usleep(30000);
        drawMillis.push_back(ofGetElapsedTimeMillis());
        drawSeconds.push_back(ofGetElapsedTimef());
        frameNums.push_back(ofGetFrameNum());
        frameRates.push_back(ofGetFrameRate());
        lastFrameTimes.push_back(offscreen->getLastFrameTime());
    }
    std::vector<int> updateMillis, drawMillis, frameNums;
    std::vector<float> drawSeconds, frameRates;
    std::vector<double> lastFrameTimes;
};
ClockProbe* probe = nullptr;

const std::vector<long long> kProbeTimes = {
    0, 40, 80, (1LL << 24) + 1, (1LL << 24) + 41, (1LL << 31) + 500, (1LL << 32) + 40, (1LL << 32) + 80};

void checkProbe() {
    // Setup's update runs at the origin and serves the first frame; then one
    // update per frame.
    expect(probe->updateMillis.size() == kProbeTimes.size() && probe->updateMillis[0] == 0, "setup's update");
    float frameRate = 60.0f;
    double lastFrameTime = 0.0;
    float timeThen = 0.0f;
    for (std::size_t i = 0; i < kProbeTimes.size() && i < probe->drawMillis.size(); i++) {
        const int millis = static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(kProbeTimes[i])));
        const float seconds = static_cast<float>(millis) / 1000.0f;
        const std::string at = " at frame " + std::to_string(i) + ": ";
        if (i > 0 && i < probe->updateMillis.size()) {
            expect(probe->updateMillis[i] == millis, "update millis" + at + std::to_string(probe->updateMillis[i]));
        }
        expect(probe->drawMillis[i] == millis, "draw millis" + at + std::to_string(probe->drawMillis[i]));
        expect(probe->drawSeconds[i] == seconds, "draw seconds" + at + std::to_string(probe->drawSeconds[i]));
        expect(probe->frameNums[i] == static_cast<int>(i), "frame number" + at + std::to_string(probe->frameNums[i]));
        // The statistics of the frames before, over the stepped times.
        expect(probe->frameRates[i] == frameRate, "frame rate" + at + std::to_string(probe->frameRates[i]));
        expect(probe->lastFrameTimes[i] == lastFrameTime,
               "last frame time" + at + std::to_string(probe->lastFrameTimes[i]));
        const double dt = static_cast<double>(seconds - timeThen);
        if (dt > 0.00001) frameRate = 0.9f * frameRate + 0.1f * static_cast<float>(1.0 / dt);
        lastFrameTime = dt;
        timeThen = seconds;
    }
    expect(probe->drawMillis.size() == kProbeTimes.size(), "frames drawn: " + std::to_string(probe->drawMillis.size()));
    expect(offscreen->getFrameNum() == static_cast<int>(kProbeTimes.size()), "frames counted");
    expect(offscreen->getLastFrameTime() == lastFrameTime, "last frame time after the run");
    expect(offscreen->getFrameRate() == frameRate, "frame rate after the run");
}

}  // namespace

TEST(OffscreenRunDeathTest, EveryFrameSeesItsSteppedTimeWhateverItCosts) {
    auto run = [] {
        static ScriptedTarget target(kProbeTimes);
        target.onFinish = checkProbe;
        probe = new ClockProbe;
        renderOffscreen(probe, &target, 32, 24, false);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^$");
}

namespace {

// A red dot near the top-left corner and a green one near the bottom-right
// corner of whatever size the window has, on a dark blue-grey background.
class Corners : public ofBaseApp {
public:
    void setup() override {
        if (!autoClear) ofSetBackgroundAuto(false);
        ofBackground(10, 20, 30);
        ofSetCircleResolution(40);
    }
    void draw() override {
        ofSetColor(255, 0, 0);
        ofCircle(20, 20, 6);
        ofSetColor(0, 255, 0);
        ofCircle(static_cast<float>(ofGetWidth() - 10), static_cast<float>(ofGetHeight() - 10), 4);
    }
    bool autoClear = true;
};

void checkCorners(int index, const unsigned char* rgba, int width, int height) {
    const std::string at = "frame " + std::to_string(index) + ": ";
    expect(width == 64 && height == 48, at + "size " + std::to_string(width) + "x" + std::to_string(height));
    const std::vector<int> bg = {10, 20, 30, 255};
    const struct {
        int x, y;
        std::vector<int> rgba;
    } points[] = {{20, 20, {255, 0, 0, 255}}, {54, 38, {0, 255, 0, 255}}, {40, 5, bg}, {2, 45, bg}, {62, 2, bg}};
    for (const auto& p : points) {
        const std::vector<int> seen = pixelAt(rgba, width, p.x, p.y);
        expect(seen == p.rgba, at + std::to_string(p.x) + "," + std::to_string(p.y) + " is " + text(seen));
    }
}

// Without auto-clear, the first three frames show only the background, as in
// the GLUT window; the dots appear from the fourth.
void checkBlankThenCorners(int index, const unsigned char* rgba, int width, int height) {
    if (index >= 3) {
        checkCorners(index, rgba, width, height);
        return;
    }
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (pixelAt(rgba, width, x, y) != std::vector<int>{10, 20, 30, 255}) {
                expect(false, "frame " + std::to_string(index) + " not blank at " + std::to_string(x) + "," +
                                  std::to_string(y));
                return;
            }
        }
    }
}

}  // namespace

// The render size wins over the size the sketch asks for, and rows arrive
// top-down in drawing coordinates.
TEST(OffscreenRunDeathTest, FramesArriveTopDownAtTheRenderSize) {
    auto run = [] {
        static ScriptedTarget target({0, 40});
        target.onFrame = checkCorners;
        renderOffscreen(new Corners, &target, 64, 48, false);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^$");
}

TEST(OffscreenRunDeathTest, WithoutAutoClearTheFirstFramesAreBlank) {
    auto run = [] {
        static ScriptedTarget target({0, 40, 80, 120, 160});
        target.onFrame = checkBlankThenCorners;
        Corners* app = new Corners;
        app->autoClear = false;
        renderOffscreen(app, &target, 64, 48, false);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^$");
}
