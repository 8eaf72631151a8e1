// The ring animation: the circles, colours and order the sketch draws, at
// chosen clock readings and at the clock's limits, and a rendered frame.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "graphics/ofGraphics.h"
#include "src/testApp.h"
#include "tests/gl/glRecorder.h"
#include "tests/support/callLog.h"
#include "tests/support/testClock.h"
#include "utils/ofUtils.h"

// What the sketch hands the runtime, recorded at the calls it makes; every
// wrapper forwards to the real function.
namespace {

// Replays the ring sketch at a frozen elapsed time and checks what it asks the drawing functions
// for. The wrappers below stand between the sketch and the real colour, circle and clock
// functions, filling a list of circles and a call log that the fixture clears before each frame.
// Tests then compare those records with worked-out geometry, colour ranges and call order, and the
// last one also reads the pixels of a frame sent through the window's display path. The records
// are file-wide state, so a frame must be set up in order: freeze the clock, clear and start
// recording, draw, stop recording.
struct CircleCall {
    float x, y, radius;
    int red, green, blue;  // the colour set before it
};
std::vector<CircleCall> circles;
// Start at -1, which no expected colour matches, so a circle drawn before any colour was set fails
// the colour checks.
int lastRed = -1, lastGreen = -1, lastBlue = -1;
bool recordSketch = false;

}  // namespace

extern "C" {
// These are C++ mangled names (iii is three ints, fff three floats, v no arguments) under the
// linker's __wrap_/__real_ scheme. Changing a parameter type of a wrapped function changes its
// symbol, and these names must follow.
void __real__Z10ofSetColoriii(int, int, int);
void __real__Z8ofCirclefff(float, float, float);
float __real__Z17ofGetElapsedTimefv();

void __wrap__Z10ofSetColoriii(int r, int g, int b) {
    if (recordSketch) callLog::add("color");
    // Kept up to date even when not recording, so the first recorded circle carries the colour
    // really in force.
    lastRed = r;
    lastGreen = g;
    lastBlue = b;
    __real__Z10ofSetColoriii(r, g, b);
}
void __wrap__Z8ofCirclefff(float x, float y, float radius) {
    if (recordSketch) {
        callLog::add("circle");
        circles.push_back({x, y, radius, lastRed, lastGreen, lastBlue});
    }
    __real__Z8ofCirclefff(x, y, radius);
}
float __wrap__Z17ofGetElapsedTimefv() {
    if (recordSketch) callLog::add("clock");
    return __real__Z17ofGetElapsedTimefv();
}
}

namespace {

// Index of circle k of ring i in drawing order.
size_t at(int ring, int k) {
    // Ring i holds i circles, so the rings before it hold i(i-1)/2. Both arguments count from 1:
    // at(7, 2) is 21 + 1 = 22, and at(19, 19) is 171 + 18 = 189, the last of 190.
    return static_cast<size_t>(ring) * static_cast<size_t>(ring - 1) / 2 + static_cast<size_t>(k - 1);
}

class RingAnimation : public testing::Test {
protected:
    void SetUp() override {
        windowW = 1024;
        windowH = 768;
        app.setup();
    }
    // Undoes the process-wide settings even when an ASSERT ended the test early. The app pointer
    // must be cleared because the app is a member and is destroyed with the fixture.
    void TearDown() override {
        testClock::thaw();
        recordSketch = false;
        glRecorder::captureOnSwap(false);
        ofAppPtr = nullptr;
    }
    // One frame of the sketch at the given elapsed time.
    void drawAt(int elapsedMillis) {
        freezeAt(elapsedMillis);
        record();
        app.draw();
        recordSketch = false;
    }
    // The counter is reset while the clock stands still and the clock moved only afterwards, so
    // the elapsed time is exactly the argument, with no real time mixed in.
    void freezeAt(int elapsedMillis) {
        testClock::freezeAtMillis(1700000000000);
        ofResetElapsedTimeCounter();
        testClock::advanceMillis(elapsedMillis);
    }
    void record() {
        circles.clear();
        callLog::clear();
        glRecorder::clearDraws();
        recordSketch = true;
    }
    void expectCircle(int ring, int k, float x, float y, int red, int blue) {
        // The bounds-checked at() turns a missing circle into a test failure instead of a read
        // past the end.
        const CircleCall& c = circles.at(at(ring, k));
        EXPECT_NEAR(c.x, x, 1e-3) << "ring " << ring << " circle " << k;
        EXPECT_NEAR(c.y, y, 1e-3) << "ring " << ring << " circle " << k;
        EXPECT_EQ(c.red, red) << "ring " << ring;
        EXPECT_EQ(c.green, 0);
        EXPECT_EQ(c.blue, blue) << "ring " << ring;
        EXPECT_EQ(c.radius, 10.0f);
    }

    testApp app;
};

}  // namespace

TEST_F(RingAnimation, AtElapsedZeroEveryCircleIsOnTheCentreLine) {
    drawAt(0);
    // Rings 1 to 19 hold 1 + 2 + ... + 19 = 190 circles.
    ASSERT_EQ(circles.size(), 190u);
    for (const CircleCall& c : circles) {
        // The horizontal offset has the factor sin(phase), which is exactly 0 at time 0, so
        // equality needs no tolerance.
        ASSERT_EQ(c.x, 512.0f);
        ASSERT_EQ(c.red, 127);
        ASSERT_EQ(c.blue, 46);
    }
    expectCircle(1, 1, 512, 398.144f, 127, 46);
    expectCircle(7, 1, 512, 277.180f, 127, 46);
    expectCircle(19, 1, 512, 118.985f, 127, 46);
    expectCircle(19, 19, 512, 294.433f, 127, 46);

    // y = cy - r sin(pi/i + 1) for the first circle of every ring.
    const double radii[] = {16.808,  33.371,  49.478,  64.979,  79.806,  93.983,  107.620, 120.903, 134.064, 147.351,
                            160.997, 175.184, 190.024, 205.537, 221.654, 238.224, 255.034, 271.840, 288.397};
    // The radii are 5 sin(0.37 i) + 15 i to three decimals; ring 1 gives 1.808 + 15 = 16.808. That
    // rounding is why the tolerance is wider here than in expectCircle.
    for (int i = 1; i <= 19; i++) {
        const double y = 384.0 - radii[i - 1] * std::sin(M_PI / i + 1.0);
        EXPECT_NEAR(circles[at(i, 1)].y, y, 2e-3) << "ring " << i;
    }
}

TEST_F(RingAnimation, AtOneSecond) {
    drawAt(1000);
    ASSERT_EQ(circles.size(), 190u);
    expectCircle(7, 1, 460.270f, 328.415f, 166, 56);
    expectCircle(7, 2, 421.503f, 368.334f, 166, 56);
    expectCircle(7, 7, 483.099f, 325.859f, 166, 56);
    expectCircle(19, 1, 392.484f, 578.784f, 206, 110);
    expectCircle(1, 1, 510.924f, 398.513f, 133, 46);
}

// The positions against the same geometry worked out in long double, with
// the float quantities (radius, phase, centre) kept float: only the final
// rounding to float may differ, so a position worked out in float anywhere
// along the chain shows up as several ulps off.
TEST_F(RingAnimation, PositionsAreTheDoubleChainRoundedOnce) {
    for (int millis : {370, 1000, 13700, 61100, 3600000}) {
        drawAt(millis);
        ASSERT_EQ(circles.size(), 190u);
        const float t = static_cast<float>(millis) / 1000.0f;
        for (int i = 1; i < 20; i++) {
            const float r = static_cast<float>(5.0L * std::sin(0.37L * i) + 15 * i);
            // Multiplied before dividing, in float, since the order affects the rounding. At 1000
            // ms ring 7 has phase 7 / 7 = 1, and its first circle lies at 107.620 * cos(pi/7 +
            // 1.73) * sin(1) + 512 = 460.27.
            const float ph = (t * static_cast<float>(i)) / 7.0f;
            for (int k = 1; k <= i; k++) {
                const long double pi = 3.141592653589793L;
                const long double x =
                    r * std::cos(pi / i + (ph * 0.73L + k)) * std::sin(static_cast<long double>(ph)) + 512;
                const long double y =
                    r * -std::sin(pi / i + (ph * 0.42L + k)) * std::cos(static_cast<long double>(ph)) + 384;
                const CircleCall& c = circles[at(i, k)];
                // The gap to the next float above the recorded value, so the check allows one
                // rounding step at that magnitude.
                const float ulpX = std::nextafter(c.x, 1e9f) - c.x;
                const float ulpY = std::nextafter(c.y, 1e9f) - c.y;
                ASSERT_LE(std::fabs(c.x - static_cast<float>(x)), ulpX) << millis << " ms ring " << i << " k " << k;
                ASSERT_LE(std::fabs(c.y - static_cast<float>(y)), ulpY) << millis << " ms ring " << i << " k " << k;
            }
        }
    }
}

TEST_F(RingAnimation, CentreHalvesTheIntegerSizeFirst) {
    // Changed after setup() has run, so the sketch must take the size when it draws. 1023 / 2 is
    // 511 and 767 / 2 is 383; halving in float would give 511.5 and fail the exact comparison.
    windowW = 1023;
    windowH = 767;
    drawAt(0);
    ASSERT_EQ(circles.size(), 190u);
    for (const CircleCall& c : circles) ASSERT_EQ(c.x, 511.0f);
    EXPECT_NEAR(circles[at(1, 1)].y, 398.144f - 1.0f, 1e-3);
}

TEST_F(RingAnimation, OneFrameIsTwentyClockReadsAndAlternatingColourAndCircle) {
    drawAt(2500);
    std::string expected;
    // Starts at ring 0, which has no circles but still reads the clock: the log begins "clock
    // clock color circle clock".
    for (int i = 0; i < 20; i++) {
        expected += expected.empty() ? "clock" : " clock";
        for (int k = 1; k <= i; k++) expected += " color circle";
    }
    EXPECT_EQ(callLog::joined(), expected);

    const auto& draws = glRecorder::draws();
    ASSERT_EQ(draws.size(), 190u);
    for (const auto& d : draws) {
        ASSERT_EQ(d.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
        ASSERT_EQ(d.count, 100);
    }
}

TEST_F(RingAnimation, ColoursStayInsideTheirRangeAndFiguresInsideTheWindow) {
    // A step of 997 ms keeps the samples off whole seconds.
    for (int millis = 0; millis <= 90000; millis += 997) {
        drawAt(millis);
        for (const CircleCall& c : circles) {
            ASSERT_GE(c.red, 46);
            ASSERT_LE(c.red, 208);
            ASSERT_GE(c.blue, 46);
            ASSERT_LE(c.blue, 208);
            // The largest radius is ring 19's, 288.397, and the sine and cosine factors cannot
            // exceed 1.
            ASSERT_LE(std::fabs(c.x - 512.0f), 288.4f);
            ASSERT_LE(std::fabs(c.y - 384.0f), 288.4f);
        }
    }
}

// At the clock's limits (float seconds coarsening past 2^24 ms, the 32-bit
// difference wrapping past 2^31 ms) the frame is still made of finite values.
TEST_F(RingAnimation, ClockLimitsStillGiveFiniteFrames) {
    // Does not use drawAt, whose int parameter cannot hold 2^31.
    for (int64_t millis : {(int64_t(1) << 24) + 1, (int64_t(1) << 31) - 1, int64_t(1) << 31}) {
        testClock::freezeAtMillis(1700000000000);
        ofResetElapsedTimeCounter();
        testClock::advanceMillis(millis);
        record();
        app.draw();
        recordSketch = false;
        ASSERT_EQ(circles.size(), 190u);
        for (const auto& d : glRecorder::draws()) {
            for (float v : d.vertices) ASSERT_TRUE(std::isfinite(v)) << millis;
        }
        for (const CircleCall& c : circles) {
            ASSERT_GE(c.red, 46);
            ASSERT_LE(c.blue, 208);
        }
    }
}

TEST_F(RingAnimation, RenderedFrameShowsEachVisibleCircleInItsColour) {
    ofAppPtr = &app;
    // With no mode change pending, display() leaves the window's size alone and only draws the
    // frame.
    bNewScreenMode = false;
    freezeAt(1000);
    record();
    glRecorder::captureOnSwap(true);
    ofAppGlutWindow::display();
    recordSketch = false;
    ASSERT_EQ(circles.size(), 190u);
    const std::vector<unsigned char>& px = glRecorder::swappedPixels();
    ASSERT_EQ(px.size(), 1024u * 768u * 3u);
    auto rgb = [&](int x, int y) {  // y downward, as in drawing units
        // The captured rows run bottom to top, three bytes a pixel, so y = 0 is read from row 767.
        const size_t i = (static_cast<size_t>(767 - y) * 1024 + x) * 3;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };

    // A circle's centre shows its colour unless a later circle covers it.
    int checked = 0;
    for (size_t n = 0; n < circles.size(); n++) {
        const CircleCall& c = circles[n];
        bool covered = false;
        // Only later circles can paint over this one. The limit is the radius of 10 plus a pixel,
        // so centres near another circle's edge are skipped too.
        for (size_t m = n + 1; m < circles.size(); m++) {
            covered = covered || std::hypot(circles[m].x - c.x, circles[m].y - c.y) < 11.0f;
        }
        if (covered) continue;
        checked++;
        EXPECT_EQ(rgb(static_cast<int>(c.x), static_cast<int>(c.y)), (std::vector<int>{c.red, 0, c.blue}))
            << "circle " << n << " at " << c.x << "," << c.y;
    }
    // Keeps the loop from passing because nearly every circle was skipped.
    EXPECT_GT(checked, 40);

    int lit = 0;
    for (int y = 0; y < 768; y++) {
        for (int x = 0; x < 1024; x++) {
            // A centre lies at most 288.4 from the middle and the radius adds 10, so nothing may
            // be lit beyond 298.4; 300 leaves a small margin.
            const bool far = (x - 512) * (x - 512) + (y - 384) * (y - 384) > 300 * 300;
            const std::vector<int> p = rgb(x, y);
            if (far) {
                ASSERT_EQ(p, (std::vector<int>{0, 0, 0})) << x << "," << y;
            }
            lit += (p[0] | p[1] | p[2]) != 0;
        }
    }
    EXPECT_GT(lit, 20000);  // 190 circles of about 314 px, some overlapping
}
