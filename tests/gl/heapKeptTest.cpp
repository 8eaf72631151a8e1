// The heap kept by ofSetupOpenGL: a large block freed stays in the process,
// and frames of many coloured circles take next to no page faults, where
// glibc's defaults take tens of thousands a frame. In its own binary, since the test changes
// malloc's settings.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "graphics/ofGraphics.h"
#include "tests/gl/drawFixture.h"
#include "utils/ofHeap.h"

namespace {

// Before main opens the window: the rasteriser works on the drawing thread,
// so all of a frame's allocations are made the same way every run and the
// counts are steady.
const int singleThreaded = setenv("LP_NUM_THREADS", "0", 1);

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// 10,000 small circles, each in its own colour and, as circles always are,
// its own draw: the case where Mesa takes and frees the most per frame
// (shapes that the renderer batches make far fewer draws, and faults).
void drawCirclesFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < 10000; i++) {
        ofSetColor(i % 256, (i * 7) % 256, (i * 13) % 256, 128 + i % 128);
        ofCircle(static_cast<float>((i * 37) % 1016) + 4, static_cast<float>((i * 53) % 760) + 4, 5);
    }
    glutSwapBuffers();
    glFinish();
}

// Minor faults per frame over frames after a first frame that sets up.
long faultsPerFrame() {
    drawCirclesFrame();
    const int frames = 10;
    const long before = minorFaults();
    for (int i = 0; i < frames; i++) drawCirclesFrame();
    return (minorFaults() - before) / frames;
}

// glibc's defaults as a process starts with (sliding thresholds aside).
void glibcDefaults() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

}  // namespace

// Runs first: nothing here has touched malloc's settings yet, so what it sees
// is ofSetupOpenGL's doing.
TEST(HeapKept, SetUpByTheWindowLargeBlocksComeFromTheHeapAndStay) {
    const std::size_t size = std::size_t{24} * 1024 * 1024;
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    std::vector<char> block(size, 1);  // written through, so every page is real
    const std::size_t mappedWith = mallinfo2().hblkhd;
    block = std::vector<char>();
    // Freed at the top of the heap and not trimmed: kept for the next frame.
    const std::size_t keptAfter = mallinfo2().keepcost;
    EXPECT_EQ(mappedWith, mappedBefore) << "a 24 MB block got its own mapping";
    EXPECT_GE(keptAfter, size);
}

using HeapKeptFrames = DrawTest;  // the window projected to pixels, so the circles are drawn

TEST_F(HeapKeptFrames, ManyColouredCirclesTakeNoPageFaults) {
    ASSERT_EQ(singleThreaded, 0);
    ofEnableAlphaBlending();
    glibcDefaults();
    const long plain = faultsPerFrame();
    ofKeepFreedHeap();
    const long kept = faultsPerFrame();
    readFrame();
    EXPECT_GT(litBox().count, 100000) << "the circles were not drawn";
    // The scene must fault with the defaults, or the second figure proves nothing.
    EXPECT_GT(plain, 2000) << "faults per frame with glibc's defaults";
    // Near zero: the few left are the window system's, not the heap's.
    EXPECT_LT(kept, 200) << "faults per frame with the heap kept (defaults: " << plain << ")";
    RecordProperty("faults_per_frame_defaults", static_cast<int>(plain));
    RecordProperty("faults_per_frame_kept", static_cast<int>(kept));
}
