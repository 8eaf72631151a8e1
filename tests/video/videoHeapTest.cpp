// Playing a movie and reading a camera allocate nothing in the runtime:
// after the first frame, update() and draw() make no heap call of ours.
// malloc, calloc, realloc and operator new are wrapped at link time in this
// binary only, so FFmpeg's and GStreamer's own allocations are not counted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "tests/support/heapWraps.h"
#include "tests/support/tempDir.h"
#include "tests/video/movieFiles.h"
#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "video/ofVideoGrabber.h"
#include "video/ofVideoPlayer.h"

namespace {
bool counting = false;
long heapCalls = 0;
}  // namespace

void onHeapCall() {
    if (counting) heapCalls++;
}

namespace {

TEST(VideoHeap, PlayingAMovieAllocatesNothingPerFrame) {
    ofSetupScreen();
    TempDir dir;
    const std::string path = dir.file("heap.mp4");
    ASSERT_TRUE(movieFiles::makeIndexMovie(path, 50, "25"));
    ofVideoPlayer movie;
    ofSetFixedStepClock(0);
    ofSetExactFrameTime(0, 1);
    ASSERT_TRUE(movie.loadMovie(path));
    movie.play();
    movie.update();
    movie.draw(0, 0, 256, 32);  // the first frame sizes the texture
    ofFlush();
    int shown = 0;
    // Two and a half loops at 30 fps: frames decoded, a seek back at each
    // loop, every frame drawn.
    for (long long k = 1; k < 150; k++) {
        ofSetFixedStepClock(k * 1000 / 30);
        ofSetExactFrameTime(k, 30);
        counting = true;
        movie.update();
        movie.draw(0, 0, 256, 32);
        ofFlush();
        counting = false;
        if (movie.isFrameNew()) shown++;
    }
    ofClearFixedStepClock();
    EXPECT_EQ(heapCalls, 0);
    EXPECT_GT(shown, 100);  // frames did change under the count
}

TEST(VideoHeap, ReadingACameraAllocatesNothingPerFrame) {
    setenv("RINGS_TEST_CAMERA", "1", 1);
    ofVideoGrabber camera;
    testing::internal::CaptureStdout();
    const int id = static_cast<int>(camera.listDevices().size()) - 1;
    testing::internal::GetCapturedStdout();
    camera.setDeviceID(id);
    ASSERT_TRUE(camera.initGrabber(64, 48));
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames < 10 && std::chrono::steady_clock::now() < deadline) {
        counting = frames > 0;
        camera.update();
        camera.draw(0, 0);
        ofFlush();
        counting = false;
        if (camera.isFrameNew()) frames++;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    unsetenv("RINGS_TEST_CAMERA");
    ASSERT_EQ(frames, 10);
    EXPECT_EQ(heapCalls, 0);
}

}  // namespace
