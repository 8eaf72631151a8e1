// The movie player against real files made by ffmpeg: the frame shown at
// exact clock times (a render's), looping, speed, pause, seeking, the wall
// clock, bad files, drawing in the real GL window, and the back-end's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/ofGraphics.h"
#include "tests/gl/drawFixture.h"
#include "tests/support/callLog.h"
#include "tests/support/tempDir.h"
#include "tests/support/testClock.h"
#include "tests/video/movieFiles.h"
#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"
#include "video/ofMovieBackend.h"
#include "video/ofQtUtils.h"
#include "video/ofVideoPlayer.h"

extern "C" {
void __real_ExitMovies();
void __wrap_ExitMovies() {
    callLog::add("ExitMovies");
    __real_ExitMovies();
}
}

namespace {

constexpr int kFrames = 40;  // 1.6 s at 25 fps

class Movie : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        path = new std::string(dir->file("index.mp4"));
        path30 = new std::string(dir->file("index30.mp4"));
        made = movieFiles::makeIndexMovie(*path, kFrames, "25") && movieFiles::makeIndexMovie(*path30, 90, "30");
    }
    static void TearDownTestSuite() {
        delete path;
        delete path30;
        delete dir;
    }
    void SetUp() override {
        ASSERT_TRUE(made) << "ffmpeg could not make the test movie";
        at(0, 1);
        ASSERT_TRUE(player.loadMovie(*path));
    }
    void TearDown() override { ofClearFixedStepClock(); }

    // The clock at num / den seconds, as the offscreen window sets it.
    static void at(long long num, long long den) {
        ofSetFixedStepClock(num * 1000 / den);
        ofSetExactFrameTime(num, den);
    }
    // The index the player's pixels show after an update at that time.
    int shownAt(long long num, long long den) {
        at(num, den);
        player.update();
        return movieFiles::readIndex(player.getPixels());
    }

    static TempDir* dir;
    static std::string* path;
    static std::string* path30;  // 90 frames at 30 fps
    static bool made;
    ofVideoPlayer player;
};
TempDir* Movie::dir = nullptr;
std::string* Movie::path = nullptr;
std::string* Movie::path30 = nullptr;
bool Movie::made = false;

TEST_F(Movie, LoadGivesSizeRateLengthAndTheFirstFrame) {
    EXPECT_EQ(player.getWidth(), movieFiles::kWidth);
    EXPECT_EQ(player.getHeight(), movieFiles::kHeight);
    EXPECT_EQ(player.getTotalNumFrames(), kFrames);
    EXPECT_FLOAT_EQ(player.getDuration(), 1.6f);
    EXPECT_DOUBLE_EQ(player.getFrameRate(), 25.0);
    EXPECT_EQ(movieFiles::readIndex(player.getPixels()), 0);
    EXPECT_EQ(player.getCurrentFrame(), 0);
    EXPECT_FALSE(player.isPlaying());
}

// A 30 fps render: frame k is at k / 30 s, which whole milliseconds round
// down (33 ms is frame 0 of a 30 fps movie, though k = 1 is its frame 1).
TEST_F(Movie, ShowsTheFrameOfEachExactRenderTime) {
    ofVideoPlayer movie30;
    ASSERT_TRUE(movie30.loadMovie(*path30));
    movie30.play();
    for (long long k : {1, 2, 4, 5, 88, 89, 91, 1000}) {
        at(k, 30);
        movie30.update();
        EXPECT_EQ(movieFiles::readIndex(movie30.getPixels()), k % 90) << "30 fps render frame " << k;
        at(k, 60);  // twice the movie's rate: each frame twice
        movie30.update();
        EXPECT_EQ(movieFiles::readIndex(movie30.getPixels()), (k / 2) % 90) << "60 fps render frame " << k;
    }

    at(0, 1);
    player.play();
    for (long long k : {0, 1, 2, 3, 29, 30, 31, 47, 48, 49, 95, 96, 1234}) {
        const int expected = static_cast<int>((k * 25 / 30) % kFrames);
        EXPECT_EQ(shownAt(k, 30), expected) << "render frame " << k;
        EXPECT_EQ(player.getCurrentFrame(), expected) << "render frame " << k;
    }
    // Same rates: frame for frame, past many loops.
    for (long long k : {1, 2, 39, 40, 41, 4001}) EXPECT_EQ(shownAt(k, 25), k % kFrames) << "frame " << k;
}

TEST_F(Movie, IsFrameNewOnlyWhenTheFrameChanges) {
    player.play();
    EXPECT_EQ(shownAt(1, 25), 1);
    EXPECT_TRUE(player.isFrameNew());
    EXPECT_EQ(shownAt(3, 50), 1);  // 60 ms: still frame 1
    EXPECT_FALSE(player.isFrameNew());
}

TEST_F(Movie, LoopStates) {
    struct Case {
        ofLoopType loop;
        long long frame;  // the clock at frame / 25 s
        int shown;
        bool done;
    };
    const Case cases[] = {
        {OF_LOOP_NORMAL, 39, 39, false},     {OF_LOOP_NORMAL, 40, 0, false},      {OF_LOOP_NORMAL, 85, 5, false},
        {OF_LOOP_NONE, 39, 39, false},       {OF_LOOP_NONE, 40, 39, true},        {OF_LOOP_NONE, 500, 39, true},
        {OF_LOOP_PALINDROME, 39, 39, false}, {OF_LOOP_PALINDROME, 40, 39, false}, {OF_LOOP_PALINDROME, 41, 38, false},
        {OF_LOOP_PALINDROME, 79, 0, false},  {OF_LOOP_PALINDROME, 80, 0, false},  {OF_LOOP_PALINDROME, 81, 1, false},
    };
    for (const Case& c : cases) {
        at(0, 1);
        player.setFrame(0);
        player.setLoopState(c.loop);
        player.play();
        EXPECT_EQ(shownAt(c.frame, 25), c.shown) << "loop " << c.loop << " at frame " << c.frame;
        EXPECT_EQ(player.getIsMovieDone(), c.done) << "loop " << c.loop << " at frame " << c.frame;
    }
}

TEST_F(Movie, SpeedPauseAndStop) {
    player.setSpeed(2.0f);
    player.play();
    EXPECT_EQ(shownAt(5, 25), 10);
    player.setSpeed(0.5f);  // from frame 10 at 0.2 s
    EXPECT_EQ(shownAt(9, 25), 12);
    player.setPaused(true);
    EXPECT_TRUE(player.isPaused());
    EXPECT_EQ(shownAt(30, 25), 12);
    player.setPaused(false);  // at 1.2 s
    player.setSpeed(1.0f);
    EXPECT_EQ(shownAt(35, 25), 17);
    player.stop();
    EXPECT_EQ(shownAt(60, 25), 17);
    player.play();  // goes on from the frame it stopped at
    EXPECT_EQ(shownAt(62, 25), 19);
}

TEST_F(Movie, BackwardsDecodesFromTheKeyFrameBefore) {
    player.setFrame(20);
    player.setSpeed(-1.0f);
    player.play();
    EXPECT_EQ(shownAt(0, 1), 20);
    EXPECT_EQ(shownAt(5, 25), 15);
    EXPECT_EQ(shownAt(6, 25), 14);
    EXPECT_EQ(shownAt(19, 25), 1);
}

TEST_F(Movie, SetFrameAndPositionWhileStopped) {
    struct Case {
        bool byFrame;
        float value;
        int shown;
    };
    const Case cases[] = {{true, 17, 17},    {true, 0, 0},     {true, 39, 39},      {true, 400, 39},  {true, -3, 0},
                          {false, 0.5f, 20}, {false, 0.0f, 0}, {false, 0.999f, 39}, {false, 1.0f, 39}};
    for (const Case& c : cases) {
        if (c.byFrame) {
            player.setFrame(static_cast<int>(c.value));
        } else {
            player.setPosition(c.value);
        }
        EXPECT_EQ(shownAt(7, 25), c.shown) << (c.byFrame ? "frame " : "position ") << c.value;
        EXPECT_EQ(player.getCurrentFrame(), c.shown);
    }
    player.setFrame(10);
    EXPECT_FLOAT_EQ(player.getPosition(), 0.25f);
}

TEST_F(Movie, FollowsTheWallClockLive) {
    ofClearFixedStepClock();
    testClock::freezeAtMillis(1700000000000);
    ofResetElapsedTimeCounter();
    player.play();
    testClock::advanceMillis(400);
    player.update();
    EXPECT_EQ(movieFiles::readIndex(player.getPixels()), 10);
    testClock::advanceMillis(1250);  // 1.65 s: looped to frame 1
    player.update();
    EXPECT_EQ(movieFiles::readIndex(player.getPixels()), 1);
    testClock::thaw();
}

// Every bad file leaves one error line naming it and the movie loaded before.
TEST_F(Movie, BadFilesFailWithOneLineAndKeepTheMovie) {
    ASSERT_EQ(shownAt(0, 1), 0);
    player.setFrame(7);
    player.update();
    ASSERT_EQ(movieFiles::readIndex(player.getPixels()), 7);

    std::ifstream in(*path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    std::vector<unsigned char> damaged = bytes;
    for (std::size_t i = 0; i < damaged.size(); i += 7) damaged[i] ^= 0x5a;
    const std::string sound = dir->file("sound.wav");
    ASSERT_TRUE(movieFiles::makeSoundOnly(sound));
    const std::string cases[] = {
        dir->file("missing.mp4"),
        dir->write("empty.mp4", {}),
        dir->write("text.mp4", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e', '\n'}),
        dir->write("damaged.mp4", damaged),
        dir->write("truncated.mp4", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2)),
        sound,
    };
    for (const std::string& bad : cases) {
        testing::internal::CaptureStdout();
        const bool ok = player.loadMovie(bad);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << bad;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << bad << ": " << out;
        EXPECT_NE(out.find(bad), std::string::npos) << out;
        EXPECT_TRUE(player.isLoaded());
        EXPECT_EQ(player.getWidth(), movieFiles::kWidth);
        EXPECT_EQ(player.getTotalNumFrames(), kFrames);
        EXPECT_EQ(movieFiles::readIndex(player.getPixels()), 7) << bad;
    }
}

// The exit sequence's movie hook closes the real back-end: every open movie.
TEST_F(Movie, ExitMoviesClosesEveryOpenMovie) {
    ofVideoPlayer second;
    ASSERT_TRUE(second.loadMovie(*path));
    callLog::clear();
    closeQuicktime();
    EXPECT_EQ(callLog::joined(), "ExitMovies");
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(second.isLoaded());
    EXPECT_NE(player.getPixels(), nullptr);  // the last frame stays drawable
    callLog::clear();
    closeQuicktime();  // closed already: no second call
    EXPECT_EQ(callLog::joined(), "");
}

using MovieDraw = DrawTest;

// Drawn through the renderer at twice its size: the window shows the bars
// of the frame of the time.
TEST_F(MovieDraw, DrawsTheCurrentFrameScaled) {
    TempDir folder;
    const std::string file = folder.file("draw.mp4");
    ASSERT_TRUE(movieFiles::makeIndexMovie(file, 30, "25"));
    ofVideoPlayer movie;
    ASSERT_TRUE(movie.loadMovie(file));
    for (int frame : {0, 21, 5}) {
        movie.setFrame(frame);
        movie.update();
        clearTo(0, 0, 0);
        movie.draw(10, 20, 256, 32);
        ofFlush();
        readFrame();
        // Bars start at x = 10 and are 16 pixels wide at this scale.
        int index = 0;
        for (int b = 0; b < 16; b++) {
            const Rgba p = pixel(10 + b * 16 + 8, 36);
            if (p.r > 200) index |= 1 << b;
        }
        EXPECT_EQ(index, frame);
        EXPECT_FALSE(lit(5, 36));
        EXPECT_FALSE(lit(10 + 256 + 4, 36));
    }
}

}  // namespace
