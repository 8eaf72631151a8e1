// The rings sketch offscreen (its unchanged main in a child process with no
// display) against the GLUT window's frames at the same elapsed times, read
// before the swap: every byte equal. Touches the window's globals, /tmp.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofReadPixels.h"
#include "src/testApp.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kW) * kH * 4;

// Includes a time past float seconds' exact range (2^24 ms) and two past the
// 32-bit wrap (2^31 ms), where the clock reads negative.
const std::vector<long long> kTimes = {
    0, 1000, 13700, 3600000, (1LL << 24) + 1, (1LL << 24) + 777, (1LL << 31) + 500, (1LL << 32) + 2500};

// Renders kTimes through the offscreen window; returns the frames, or empty
// (with the reason recorded as a failure) when the child fails.
std::vector<unsigned char> renderOffscreen() {
    char dir[] = "/tmp/rings-offscreen-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    const std::string out = std::string(dir) + "/frames.rgba";
    std::vector<std::string> args = {OFFSCREEN_SKETCH, out, std::to_string(kW), std::to_string(kH)};
    args.reserve(args.size() + kTimes.size());
    for (long long t : kTimes) args.push_back(std::to_string(t));
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // The child gets everything but the display.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; e++) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
    }
    env.push_back(nullptr);

    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "could not run " << argv[0];
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "offscreen_sketch status " << status;
    std::ifstream in(out, std::ios::binary);
    std::vector<unsigned char> frames((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    rmdir(dir);
    return frames;
}

// Copies the GLUT window's back buffer when the frame is drawn, before the swap.
class Grab : public ofFrameDrawnListener {
public:
    void frameDrawn(int) override { ofReadPixelsTopDown(0, 0, kW, kH, pixels.data()); }
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kFrameBytes);
};

}  // namespace

TEST(OffscreenMatch, SketchFramesEqualTheGlutWindowsByteForByte) {
    const std::vector<unsigned char> offscreen = renderOffscreen();
    ASSERT_EQ(offscreen.size(), kFrameBytes * kTimes.size());

    testApp app;
    windowW = kW;
    windowH = kH;
    app.setup();
    ofAppPtr = &app;
    bNewScreenMode = false;
    Grab grab;
    ofSetFrameDrawnListener(&grab);
    std::vector<std::vector<unsigned char>> seen;
    for (std::size_t f = 0; f < kTimes.size(); f++) {
        testClock::freezeAtMillis(1700000000000);
        ofResetElapsedTimeCounter();
        testClock::advanceMillis(kTimes[f]);
        ofAppGlutWindow::display();

        const unsigned char* other = offscreen.data() + f * kFrameBytes;
        std::size_t differ = 0;
        std::size_t first = kFrameBytes;
        for (std::size_t i = 0; i < kFrameBytes; i++) {
            if (grab.pixels[i] != other[i]) {
                differ++;
                if (first == kFrameBytes) first = i;
            }
        }
        EXPECT_EQ(differ, 0u) << kTimes[f] << " ms: first difference at pixel " << (first / 4) % kW << ","
                              << (first / 4) / kW;

        // Neither side drew an empty frame: circles are lit, and the frame
        // moved since the one before.
        std::size_t lit = 0;
        for (std::size_t i = 0; i < kFrameBytes; i += 4) lit += (other[i] | other[i + 1] | other[i + 2]) != 0;
        EXPECT_GT(lit, 10000u) << kTimes[f] << " ms";  // at 0 ms the circles overlap in one column
        if (!seen.empty()) {
            EXPECT_NE(grab.pixels, seen.back()) << kTimes[f] << " ms";
        }
        seen.push_back(grab.pixels);
    }
    ofSetFrameDrawnListener(nullptr);
    ofAppPtr = nullptr;
    testClock::thaw();
}
