// The camera grabber against a real GStreamer source, its test pattern
// (videotestsrc) listed as a device by RINGS_TEST_CAMERA; with no camera;
// and refused under the fixed-step clock, which a camera cannot follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"
#include "video/ofVideoGrabber.h"

namespace {

// The one line a call logs (stdout), with what it returned.
template <typename F>
std::string logged(F call, bool* result) {
    testing::internal::CaptureStdout();
    *result = call();
    return testing::internal::GetCapturedStdout();
}

int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

class Grabber : public testing::Test {
protected:
    void SetUp() override { unsetenv("RINGS_TEST_CAMERA"); }
    void TearDown() override {
        unsetenv("RINGS_TEST_CAMERA");
        ofClearFixedStepClock();
        ofSetUntimedSourceHandler(nullptr);
    }
    // The cameras this machine has, without the test pattern.
    int cameras() {
        testing::internal::CaptureStdout();
        const int n = static_cast<int>(grabber.listDevices().size());
        testing::internal::GetCapturedStdout();
        return n;
    }
    ofVideoGrabber grabber;
};

// SMPTE bars (full strength in RGB): white, yellow, cyan, green, magenta,
// red, blue.
TEST_F(Grabber, TestPatternIsListedAndGivesItsBars) {
    const int real = cameras();
    setenv("RINGS_TEST_CAMERA", "1", 1);
    ofSetLogLevel(OF_LOG_NOTICE);
    testing::internal::CaptureStdout();
    const std::vector<ofVideoDevice> devices = grabber.listDevices();
    const std::string printed = testing::internal::GetCapturedStdout();
    ofSetLogLevel(OF_LOG_WARNING);
    ASSERT_EQ(static_cast<int>(devices.size()), real + 1);
    EXPECT_EQ(devices.back().id, real);
    EXPECT_NE(devices.back().deviceName.find("test pattern"), std::string::npos);
    EXPECT_EQ(lines(printed), real + 1);

    grabber.setDeviceID(real);
    ASSERT_TRUE(grabber.initGrabber(140, 60));
    EXPECT_EQ(grabber.getWidth(), 140);
    EXPECT_EQ(grabber.getHeight(), 60);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (frames < 3 && std::chrono::steady_clock::now() < deadline) {
        grabber.update();
        if (grabber.isFrameNew()) frames++;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(frames, 3) << "the test pattern sent too few frames";
    const int bars[7][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                            {255, 0, 255},   {255, 0, 0},   {0, 0, 255}};
    for (int b = 0; b < 7; b++) {
        const int x = 10 + 20 * b;
        const unsigned char* p = grabber.getPixels() + static_cast<std::ptrdiff_t>(10 * 140 + x) * 4;
        for (int c = 0; c < 3; c++) EXPECT_NEAR(p[c], bars[b][c], 8) << "bar " << b << " channel " << c;
    }
}

TEST_F(Grabber, NoCameraFailsWithOneLine) {
    const int real = cameras();
    if (real > 0) GTEST_SKIP() << "this machine has a camera";
    bool ok = true;
    std::string out = logged([&] { return grabber.initGrabber(64, 48); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(out), 1) << out;
    EXPECT_NE(out.find("no camera"), std::string::npos) << out;
    EXPECT_FALSE(grabber.isInitialized());
    EXPECT_EQ(grabber.getPixels(), nullptr);

    // An id past the devices, with the test pattern listed.
    setenv("RINGS_TEST_CAMERA", "1", 1);
    grabber.setDeviceID(real + 1);
    out = logged([&] { return grabber.initGrabber(64, 48); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(out), 1) << out;
    // And sizes that are no size.
    grabber.setDeviceID(real);
    out = logged([&] { return grabber.initGrabber(0, 48); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(out), 1) << out;
}

std::string refusedFor;
void noteRefusal(const char* reason) {
    refusedFor = reason;
}

TEST_F(Grabber, RefusedOnTheFixedStepClock) {
    setenv("RINGS_TEST_CAMERA", "1", 1);
    grabber.setDeviceID(cameras() - 1);
    ofSetFixedStepClock(0);
    bool ok = true;
    // Without a render's handler: one error line.
    std::string out = logged([&] { return grabber.initGrabber(64, 48); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(out), 1) << out;
    EXPECT_NE(out.find("camera"), std::string::npos) << out;
    // With one: the handler is told, and nothing is logged.
    ofSetUntimedSourceHandler(noteRefusal);
    out = logged([&] { return grabber.initGrabber(64, 48); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, "");
    EXPECT_NE(refusedFor.find("camera"), std::string::npos);
    EXPECT_FALSE(grabber.isInitialized());
    // The wall clock again: it opens.
    ofClearFixedStepClock();
    EXPECT_TRUE(grabber.initGrabber(64, 48));
}

}  // namespace
