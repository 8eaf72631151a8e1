// The render plan: exact frame times, the file names of stills and
// sequences, and the split of a run into pieces. Touches nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ofRenderOptions.h"
#include "render/ofRenderPlan.h"

namespace {

// Builds the options through the real parser, so the plans are tested on what a command line
// gives. A refusal is recorded as a failure but the options are still returned, because gtest's
// ASSERT macros can't be used in a function that returns a value. The program name put in front
// doesn't matter to the plans: each test passes the sketch name separately.
ofRenderOptions parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "x-render");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(&a[0]);
    ofRenderOptions o;
    std::string error;
    EXPECT_TRUE(ofParseRenderOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << error;
    return o;
}

// For a clip the time is from + (first + k) / fps, computed as one value and cut to milliseconds
// at the end; for stills it is the k-th time given.
TEST(RenderPlan, FrameTimesAreFromPlusKOverFpsFlooredToTheMillisecond) {
    struct Case {
        std::vector<std::string> args;
        long long frame;   // of the run
        long long millis;  // elapsed time
    };
    // Frame 59 at 30 fps is 1.9666 s, so 1966 and not 1967. With --from 0.5, frame 3 at 12 fps is
    // 0.5 + 0.25 s, so 750. The range row is 1000 + 5999/3 s, cut to 2999666.
    const Case cases[] = {
        {{"--null", "--fps", "30", "--seconds", "2"}, 0, 0},
        {{"--null", "--fps", "30", "--seconds", "2"}, 1, 33},
        {{"--null", "--fps", "30", "--seconds", "2"}, 59, 1966},
        {{"--null", "--fps", "29.97", "--seconds", "10"}, 1, 33},
        {{"--null", "--fps", "29.97", "--seconds", "10"}, 299, 9976},
        {{"--null", "--fps", "12", "--seconds", "1.5", "--from", "0.5"}, 3, 750},
        // A range counts its frames from its first: frame 0 of 5999:1 is clip frame 5999.
        {{"--null", "--fps", "3", "--seconds", "2000", "--from", "1000", "--range", "5999:1"}, 0, 2999666},
        {{"--at", "0", "1.5", "007"}, 2, 7000},
    };
    for (const Case& c : cases) {
        const ofRenderPlan plan(parsed(c.args), "rings");
        EXPECT_EQ(plan.frameMillis(c.frame), c.millis) << c.args[2] << " frame " << c.frame;
    }
}

// The same times unrounded, as reduced fractions of seconds; a rate whose
// fraction cannot be held keeps whole milliseconds.
TEST(RenderPlan, ExactFrameTimesAreReducedFractions) {
    // num / den is the expected time in seconds in lowest terms; zero is written 0/1.
    struct Case {
        std::vector<std::string> args;
        long long frame;
        long long num, den;
    };
    // Frame 45 at 30 fps is 45/30, reduced to 3/2, and frame 1 at 29.97 fps is 100/2997. In the
    // last row the start needs a denominator of 1000 and the rate one of 999999999, so the common
    // fraction would have a numerator near 10^24, too large for a long long. The time,
    // 1000000000000.999000001 s, is therefore given as 1000000000000999/1000.
    const Case cases[] = {
        {{"--null", "--fps", "30", "--seconds", "2"}, 0, 0, 1},
        {{"--null", "--fps", "30", "--seconds", "2"}, 1, 1, 30},
        {{"--null", "--fps", "30", "--seconds", "2"}, 45, 3, 2},
        {{"--null", "--fps", "29.97", "--seconds", "10"}, 1, 100, 2997},
        {{"--null", "--fps", "12", "--seconds", "1.5", "--from", "0.5"}, 3, 3, 4},
        {{"--null", "--fps", "3", "--seconds", "2000", "--from", "1000", "--range", "5999:1"}, 0, 8999, 3},
        {{"--at", "0", "1.5", "007"}, 1, 3, 2},
        {{"--null", "--fps", "0.999999999", "--seconds", "3", "--from", "999999999999.999"}, 1, 1000000000000999, 1000},
    };
    for (const Case& c : cases) {
        const ofRenderPlan plan(parsed(c.args), "rings");
        const ofExactTime t = plan.frameTime(c.frame);
        EXPECT_EQ(t.num, c.num) << c.args[2] << " frame " << c.frame;
        EXPECT_EQ(t.den, c.den) << c.args[2] << " frame " << c.frame;
    }
}

// A still's name carries the time as typed, so 1.50 stays "1.50s". The folder "o/" is returned
// unchanged, yet no second slash appears in the paths.
TEST(RenderPlan, NamesStillsAsTypedAndSequencesByClipFrameNumber) {
    const ofRenderPlan stills(parsed({"--at", "0", "1.50", "--out", "o/"}), "rings");
    EXPECT_EQ(stills.frameCount(), 2);
    EXPECT_EQ(stills.pngPath(0), "o/rings-0s.png");
    EXPECT_EQ(stills.pngPath(1), "o/rings-1.50s.png");
    EXPECT_EQ(stills.outputFolder(), "o/");

    // The index passed to pngPath counts within the range, but the name uses the clip's number:
    // index 12 of a range starting at 7 is frame 19. Separately rendered ranges of one clip
    // therefore get names that fit together.
    const ofRenderPlan range(parsed({"--frames", "seq", "--fps", "10", "--seconds", "2", "--range", "7:13"}), "nf");
    EXPECT_EQ(range.frameCount(), 13);
    EXPECT_EQ(range.pngPath(0), "seq/nf-00007.png");
    EXPECT_EQ(range.pngPath(12), "seq/nf-00019.png");

    // Numbers have as many digits as the clip's last frame, five at least.
    const ofRenderPlan exact(parsed({"--frames", "s", "--fps", "1", "--seconds", "100000"}), "r");
    EXPECT_EQ(exact.pngPath(99999), "s/r-99999.png");
    // One more second makes the last frame 100000, which has six digits, so frame 0 is padded to
    // six as well and the names still sort in frame order.
    const ofRenderPlan wider(parsed({"--frames", "s", "--fps", "1", "--seconds", "100001"}), "r");
    EXPECT_EQ(wider.pngPath(0), "s/r-000000.png");
    EXPECT_EQ(wider.pngPath(100000), "s/r-100000.png");

    const ofRenderPlan video(parsed({"--video", "a/b/c.mp4", "--fps", "10", "--seconds", "1"}), "r");
    EXPECT_EQ(video.outputFolder(), "a/b");
    EXPECT_EQ(video.fpsNumerator(), 10);
    EXPECT_EQ(video.fpsDenominator(), 1);
    // The rate is held as a reduced fraction: 29.970 is 29970/1000, which becomes 2997/100.
    const ofRenderPlan rate(parsed({"--null", "--fps", "29.970", "--seconds", "1"}), "r");
    EXPECT_EQ(rate.fpsNumerator(), 2997);
    EXPECT_EQ(rate.fpsDenominator(), 100);
}

// Checks the properties of the split, not which pieces get the extra frames. 18 frames in 4 pieces
// must give two of 5 and two of 4; 1000 in 15 must give ten of 67 and five of 66.
TEST(RenderPlan, PiecesCoverEveryFrameOnceInOrderAndDifferByOneAtMost) {
    struct Case {
        long long frames;
        int pieces;
    };
    // No case asks for more pieces than frames, so every piece can be expected to hold at least
    // one frame.
    for (const Case c : {Case{18, 4}, Case{18, 18}, Case{7, 3}, Case{1, 1}, Case{1000, 15}, Case{5, 2}}) {
        // At 1 fps the number of seconds is also the number of frames.
        const ofRenderPlan plan(parsed({"--null", "--fps", "1", "--seconds", std::to_string(c.frames)}), "r");
        long long next = 0;
        long long smallest = c.frames;
        long long largest = 0;
        for (int i = 0; i < c.pieces; i++) {
            const ofRenderPiece p = plan.piece(i, c.pieces);
            // Each piece has to start where the one before it ended, which rules out gaps and
            // overlaps; together with the final check that next equals the frame count, every
            // frame is covered exactly once.
            EXPECT_EQ(p.first, next) << c.frames << "/" << c.pieces << " piece " << i;
            next = p.first + p.count;
            smallest = std::min(smallest, p.count);
            largest = std::max(largest, p.count);
        }
        EXPECT_EQ(next, c.frames) << c.frames << "/" << c.pieces;
        EXPECT_LE(largest - smallest, 1) << c.frames << "/" << c.pieces;
        EXPECT_GE(smallest, 1) << c.frames << "/" << c.pieces;
    }
}

// The job count is the smaller of --jobs and the frames to render, and 1 when --jobs isn't given,
// even for the 1800 frames of a 60 s clip at 30 fps.
TEST(RenderPlan, OneJobUnlessMoreAreAskedForAndNeverMoreThanTheFrames) {
    struct Case {
        std::vector<std::string> args;
        int jobs;
    };
    // The limit is the number of frames in the run, not in the clip: the last row has a clip of 10
    // frames, but its range 4:2 leaves 2, so 3 jobs become 2.
    const Case cases[] = {
        {{"--null", "--fps", "30", "--seconds", "60"}, 1},
        {{"--frames", "d", "--fps", "30", "--seconds", "60"}, 1},
        {{"--video", "v.mp4", "--fps", "30", "--seconds", "60"}, 1},
        {{"--at", "1", "2", "3"}, 1},
        {{"--at", "1", "2", "--jobs", "8"}, 2},
        {{"--null", "--fps", "10", "--seconds", "1", "--jobs", "3"}, 3},
        {{"--null", "--fps", "10", "--seconds", "1", "--range", "4:2", "--jobs", "3"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(ofRenderPlan(parsed(c.args), "r").jobCount(), c.jobs) << c.args[0];
}

// The sketch name is the program's file name without its folder and the "-render" ending, unless
// that would leave nothing, as with "-render" itself. A path without a slash lies in ".", and a
// file directly under the root keeps "/" as its folder instead of an empty string.
TEST(RenderPlan, PathsAndTheSketchName) {
    EXPECT_EQ(ofRenderSketchName("build/rings-render"), "rings");
    EXPECT_EQ(ofRenderSketchName("noiseField-render"), "noiseField");
    EXPECT_EQ(ofRenderSketchName("-render"), "-render");
    EXPECT_EQ(ofRenderSketchName("plain"), "plain");
    EXPECT_EQ(ofRenderJoinPath("out", "a.png"), "out/a.png");
    EXPECT_EQ(ofRenderJoinPath("out/", "a.png"), "out/a.png");
    EXPECT_EQ(ofRenderFolderOf("v.mp4"), ".");
    EXPECT_EQ(ofRenderFolderOf("/v.mp4"), "/");
    EXPECT_EQ(ofRenderFolderOf("a/b/v.mp4"), "a/b");
}

}  // namespace
