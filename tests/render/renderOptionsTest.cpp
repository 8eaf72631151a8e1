// The render command's option parser: a table of command lines with the one
// line each must be refused with, and the values of those it accepts.
// Touches nothing outside the parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ofRenderOptions.h"

namespace {

// One parse result kept together. The options are worth reading only when ok is true, so the tests
// that look at them check ok first; the refusal table reads ok and error alone.
struct Parsed {
    bool ok = false;
    std::string error;
    ofRenderOptions options;
};

// Takes the arguments by value because it puts a program name in front, where main's argv has one,
// and hands the parser writable pointers into these copies. The strings end with this call, so
// whatever a test checks afterwards has to be held by the returned Parsed itself.
Parsed parse(std::vector<std::string> args) {
    // Must come before the pointers are taken: inserting moves the strings, and a short string
    // keeps its characters inside itself, so earlier pointers would dangle.
    args.insert(args.begin(), "rings-render");
    std::vector<char*> argv;
    argv.reserve(args.size());
    // An empty argument works too: &a[0] then points at the string's terminating zero, so the
    // parser sees "". The list has no closing null pointer, so its length has to be passed along.
    for (std::string& a : args) argv.push_back(&a[0]);
    Parsed p;
    p.ok = ofParseRenderOptions(static_cast<int>(argv.size()), argv.data(), &p.options, &p.error);
    return p;
}

// One row of the refusal table: the arguments after the program name, and the message they must
// produce.
struct Refused {
    std::vector<std::string> args;
    const char* error;  // the whole line
};

// Messages are compared whole, so a change of wording in the parser has to be made here as well.
// Where a row breaks more than one rule, it also fixes which rule is reported.
TEST(RenderOptions, RefusesEachBadCommandLineWithItsOwnLine) {
    const std::vector<std::string> clip = {"--fps", "10", "--seconds", "1"};
    // Puts "--video a.mp4" before the given arguments, so that a row shows only the part that is
    // wrong.
    auto video = [&](std::vector<std::string> more) {
        std::vector<std::string> a = {"--video", "a.mp4"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Many rows sit just past a limit. With --replay, 0.05 s at 10 fps is half a frame and 1 s at
    // 29.97 fps is 29.97 frames, so neither is a whole frame, while 0.5 and 0.50 at 2 fps are both
    // frame 1. 2147484 s at 1000 fps is 2147484000 frames, over 2147483647; that limit holds for
    // the whole clip, even when --range asks for 5 frames. In a clip of 10 frames the last is 9,
    // so 9:2 reaches one too far. At 0.0015 fps a frame would last about 667 s, above 655.35.
    const Refused cases[] = {
        {{}, "nothing to render: give --at, --video, --frames or --null"},
        {{"--at", "1", "--frames", "d"}, "give only one of --at, --video, --frames and --null"},
        {{"--at"}, "--at needs at least one time in seconds"},
        {{"--at", "1.0005"}, "--at time '1.0005' has more than 3 decimals (the clock counts milliseconds)"},
        {{"--at", "1", "--out"}, "--out needs a value"},
        {{"--at", "1", "--out", ""}, "--out needs a folder"},
        {{"--at", "1", "--fps", "30"}, "--at takes no --fps, --seconds, --from or --range (--fps only with --replay)"},
        {{"--at", "1", "--fps", "30", "--replay", "--seconds", "2"},
         "--at takes no --fps, --seconds, --from or --range (--fps only with --replay)"},
        {{"--at", "1", "--replay"}, "--replay needs --fps: the rate its frames are drawn at"},
        {{"--frames", "d", "--fps", "10", "--seconds", "1", "--replay"},
         "--replay is for --at; --video and --frames draw every frame already"},
        {{"--at", "1", "0.05", "--fps", "10", "--replay"},
         "--at time '0.05' is not on a frame at --fps 10 (--replay writes whole frames)"},
        {{"--at", "1", "--fps", "29.97", "--replay"},
         "--at time '1' is not on a frame at --fps 29.97 (--replay writes whole frames)"},
        {{"--at", "0.5", "1", "0.50", "--fps", "2", "--replay"},
         "--at times '0.5' and '0.50' are the same frame at --fps 2"},
        {{"--at", "3000000", "--fps", "1000", "--replay"},
         "--at time '3000000' is more than 2147483647 frames at --fps 1000"},
        {{"--at", "1", "--size", "64x0"}, "--size '64x0' is empty"},
        {{"--at", "1", "--size", "64x"}, "--size '64x' is not WIDTHxHEIGHT"},
        {{"--at", "1", "--size", "2000000x16"}, "--size '2000000x16' is larger than 1048576 pixels a side"},
        {{"--at", "1", "--jobs", "4097"}, "--jobs '4097' is not a count from 1 to 4096"},
        {{"--at", "1", "--jobs", "-1"}, "--jobs '-1' is not a count from 1 to 4096"},
        {{"--frames", ""}, "--frames needs a folder"},
        {{"--null", "--fps", "10"}, "--null needs --fps and --seconds"},
        {video({"--fps", "0", "--seconds", "1"}), "--fps '0' must be above 0"},
        {video({"--fps", "1001", "--seconds", "1"}), "--fps '1001' is above 1000"},
        {video({"--fps", "1000.5", "--seconds", "1"}), "--fps '1000.5' is above 1000"},
        {video({"--fps", "1000.000000001", "--seconds", "1"}), "--fps '1000.000000001' is above 1000"},
        {video({"--fps", "30", "--seconds", "1000000000000.5"}), "--seconds '1000000000000.5' is too large"},
        {{"--at", "1000000000000.001"}, "--at time '1000000000000.001' is too large"},
        {video({"--fps", "30", "--seconds", "0"}), "--seconds gives no frames at this --fps"},
        {video({"--fps", "1000", "--seconds", "2147484"}), "--seconds and --fps give more than 2147483647 frames"},
        {video({"--fps", "1", "--seconds", "2147483648"}), "--seconds and --fps give more than 2147483647 frames"},
        {{"--null", "--fps", "1", "--seconds", "2147483648", "--range", "0:5"},
         "--seconds and --fps give more than 2147483647 frames"},
        {video({"--fps", "30", "--seconds", "1", "--out", "x"}),
         "--out is for --at; --video and --frames name their own output"},
        {{"--video", "a.webm", "--fps", "30", "--seconds", "1"}, "--video 'a.webm' must end in .mp4 or .gif"},
        {{"--video", "a.gif", "--fps", "50.01", "--seconds", "1"},
         "--fps '50.01' is above 50, the most a .gif plays (its frame delays are whole hundredths of a second)"},
        {{"--video", "a.gif", "--fps", "0.0015", "--seconds", "1000"},
         "--fps '0.0015' is too slow for a .gif: a frame lasts at most 655.35 s"},
        {{"--video", ".mp4", "--fps", "30", "--seconds", "1"}, "--video '.mp4' must end in .mp4 or .gif"},
        {video({"--fps", "30", "--seconds", "1", "--size", "64x47"}),
         "--size 64x47: an .mp4 needs an even width and height"},
        {{"--frames", "d", "--fps", "10", "--seconds", "1", "--range", "10:1"},
         "--range 10:1 is outside the 10 frames of the clip"},
        {{"--frames", "d", "--fps", "10", "--seconds", "1", "--range", "9:2"},
         "--range 9:2 is outside the 10 frames of the clip"},
        {{"--frames", "d", "--fps", "10", "--seconds", "1", "--range", "3:0"},
         "--range '3:0' is not FIRST:COUNT with COUNT above 0"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    // Expectations rather than assertions, so one wrong row doesn't hide the ones after it.
    for (const Refused& c : cases) {
        const Parsed p = parse(c.args);
        // Joins the arguments again so that a failure shows which command line it was; for the row
        // without arguments this stays empty.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_FALSE(p.ok) << line;
        EXPECT_EQ(p.error, c.error) << line;
    }
}

// The counterpart of the refusal table: values on the allowed side of the limits, with the frame
// counts worked out from them.
TEST(RenderOptions, AcceptsTheEdgesOfEachRange) {
    // totalFrames is the length of the whole clip; first and count are the part to render, which
    // is 0 and totalFrames when no --range is given.
    struct Accepted {
        std::vector<std::string> args;
        long long totalFrames;
        long long first;
        long long count;
    };
    // The frame count is seconds times fps, rounded up: 1000 s at 0.0016 fps is 1.6, so 2 frames,
    // and 2147483646.5 s at 1 fps just reaches the largest count. A whole product must not gain a
    // frame: 3 fps for 1 s stays 3. The 63x47 row shows that odd sizes are refused for .mp4 but
    // not for .gif. With --range 9:1 the total stays 10 while first is 9 and count 1.
    const Accepted cases[] = {
        {{"--video", "a.mp4", "--fps", "1000", "--seconds", "1", "--size", "64x48"}, 1000, 0, 1000},
        {{"--video", "a.gif", "--fps", "50", "--seconds", "1", "--size", "63x47"}, 50, 0, 50},  // a GIF's most
        {{"--video", "a.gif", "--fps", "0.0016", "--seconds", "1000"}, 2, 0, 2},  // a GIF's least: 625 s a frame
        {{"--null", "--fps", "29.97", "--seconds", "10"}, 300, 0, 300},           // ceil(299.7)
        {{"--null", "--fps", "3", "--seconds", "1"}, 3, 0, 3},
        {{"--frames", "d", "--fps", "10", "--seconds", "1", "--range", "9:1"}, 10, 9, 1},
        // The largest clip: 2^31 - 1 frames.
        {{"--null", "--fps", "1", "--seconds", "2147483647"}, 2147483647LL, 0, 2147483647LL},
        {{"--null", "--fps", "1", "--seconds", "2147483646.5"}, 2147483647LL, 0, 2147483647LL},
    };
    for (const Accepted& c : cases) {
        const Parsed p = parse(c.args);
        // Stops the test at the first refused row, since the options of a refused command line
        // mean nothing.
        ASSERT_TRUE(p.ok) << c.args[0] << " " << p.error;
        EXPECT_EQ(p.options.totalFrames, c.totalFrames) << c.args[0];
        EXPECT_EQ(p.options.first, c.first) << c.args[0];
        EXPECT_EQ(p.options.count, c.count) << c.args[0];
    }
}

// Both forms of a time are kept, in the order given: the text, which ends up in the still's file
// name, and the milliseconds. "007" stays "007" but counts as 7000, and ".25" counts as 250. The
// folder also keeps its trailing slash.
TEST(RenderOptions, KeepsTimesAsTypedAndInExactMilliseconds) {
    const Parsed p = parse({"--at", "0", "1.5", "007", ".25", "2999.666", "--out", "o/", "--size", "320x240"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.mode, OF_RENDER_STILLS);
    EXPECT_EQ(p.options.atTexts, (std::vector<std::string>{"0", "1.5", "007", ".25", "2999.666"}));
    EXPECT_EQ(p.options.atMillis, (std::vector<long long>{0, 1500, 7000, 250, 2999666}));
    EXPECT_EQ(p.options.outDir, "o/");
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 240);
}

// With --replay each time becomes a frame number, time times fps, which must come out whole: 1.5 s
// at 10 fps is frame 15, and 100 s at 29.97 fps is frame 2997.
TEST(RenderOptions, ReplayNumbersEachTimesFrameAtTheRate) {
    struct Case {
        std::vector<std::string> args;
        std::vector<long long> frames;
    };
    // The rows also show that --replay may stand before --at, that the frames are not sorted, and
    // that --jobs may be combined with it. The last row gives frame 2147483646, the highest index
    // in a clip of 2147483647 frames.
    const Case cases[] = {
        {{"--at", "0", "1.5", "2", "--fps", "10", "--replay"}, {0, 15, 20}},
        {{"--replay", "--at", "100", "0", "--fps", "29.97"}, {2997, 0}},  // in the order given
        {{"--at", "0.04", "--fps", "25", "--replay", "--jobs", "2"}, {1}},
        {{"--at", "2147483.646", "--fps", "1000", "--replay"}, {2147483646}},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        ASSERT_TRUE(p.ok) << c.args[1] << " " << p.error;
        EXPECT_TRUE(p.options.replay);
        EXPECT_EQ(p.options.atFrames, c.frames) << c.args[1];
    }
    // Without the option the flag stays false, so a plain --at remains an ordinary still.
    EXPECT_FALSE(parse({"--at", "1"}).options.replay);
}

// A jobs value of 0 means that none was given, which cannot be confused with a request because
// --jobs 0 lies outside the accepted 1 to 4096. The size has a flag of its own for the same
// purpose.
TEST(RenderOptions, SizeAndJobsAreUnsetUnlessGiven) {
    const Parsed p = parse({"--at", "1"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.options.sizeGiven);
    EXPECT_EQ(p.options.jobs, 0);
    const Parsed q = parse({"--at", "1", "--size", "8x6", "--jobs", "3"});
    ASSERT_TRUE(q.ok) << q.error;
    EXPECT_TRUE(q.options.sizeGiven);
    EXPECT_EQ(q.options.jobs, 3);
}

// "--bogus" alone is refused, so acceptance here shows that nothing after --help can turn the
// command line down. Only this order is checked.
TEST(RenderOptions, HelpWinsOverEverythingAfterIt) {
    const Parsed p = parse({"--help", "--bogus"});
    EXPECT_TRUE(p.ok);
    EXPECT_TRUE(p.options.help);
}

}  // namespace
