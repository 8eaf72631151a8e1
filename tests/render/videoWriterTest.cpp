// The video writer driven with the real ffmpeg and read back with the real
// ffprobe: encoder failures, broken output, file names ffmpeg could take for
// protocols, interrupts with a stopped encoder, GIF delays, palettes and
// memory. Works in a fresh temporary folder (the working folder during each
// test); changes PATH and the file size limit only inside a test.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "render/ofVideoOutput.h"
#include "render/ofVideoWriter.h"

namespace {

std::string shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::vector<std::string> listFiles(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        std::string path = dir;
        path += "/";
        path += name;
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            for (const std::string& inner : listFiles(path)) {
                std::string nested = name;
                nested += '/';
                nested += inner;
                names.push_back(nested);
            }
        } else {
            names.push_back(name);
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

long long fileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Noise, which no encoder can make small: frame k of a clip whose output
// grows by tens of kilobytes a frame.
std::vector<unsigned char> noiseFrame(int w, int h, int k) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    unsigned int state = 12345u + static_cast<unsigned int>(k) * 7919u;
    for (std::size_t i = 0; i < rgba.size(); i++) {
        state = state * 1103515245u + 12345u;
        rgba[i] = (i % 4 == 3) ? 255 : static_cast<unsigned char>(state >> 24);
    }
    return rgba;
}

// Frame k of a clip: blocks of colour that move with k.
std::vector<unsigned char> patternFrame(int w, int h, int k) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const int cell = ((x + 3 * k) / 8 + (y / 8)) % 4;
            p[0] = static_cast<unsigned char>(cell * 80);
            p[1] = static_cast<unsigned char>(255 - cell * 60);
            p[2] = static_cast<unsigned char>((k * 20) % 256);
            p[3] = 255;
        }
    }
    return rgba;
}

// The ffmpeg child of this process, or -1.
pid_t encoderPid() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    pid_t found = -1;
    while (dirent* t = readdir(tasks)) {
        if (t->d_name[0] == '.') continue;
        std::ifstream children(std::string("/proc/self/task/") + t->d_name + "/children");
        pid_t pid = 0;
        while (children >> pid) {
            std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
            std::string name;
            comm >> name;
            if (name == "ffmpeg") found = pid;
        }
    }
    closedir(tasks);
    return found;
}

bool processGone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// Opens the writer as the render command does: with the encoder arguments
// and file checks of the format that the name's extension picks.
bool openVideo(ofVideoWriter& writer, const std::string& path, int w, int h, long long num, long long den,
               std::string* error) {
    const std::unique_ptr<ofVideoOutput> format = ofMakeVideoOutput(path);
    if (!format) {
        *error = "cannot write " + path + ": the name must end in " + ofVideoOutputExtensions();
        return false;
    }
    return writer.open(path, w, h, num, den, format->encoderArguments(), format->container(), error);
}

// Writes `count` pattern frames; false (with *error) at the first failure.
bool writeClip(ofVideoWriter& writer, const std::string& path, int w, int h, long long num, long long den, int count,
               std::string* error) {
    if (!openVideo(writer, path, w, h, num, den, error)) return false;
    for (int k = 0; k < count; k++) {
        if (!writer.writeFrame(patternFrame(w, h, k).data(), error)) return false;
    }
    return writer.close(error);
}

std::string probe(const std::string& path, const std::string& entries) {
    return shell("ffprobe -v error -select_streams v:0 -count_packets -show_entries " + entries +
                 " -of csv=p=0 'file:" + path + "' 2>&1");
}

class VideoWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char work[] = "/tmp/video-writer-test-XXXXXX";
        ASSERT_NE(mkdtemp(work), nullptr);
        dir = work;
        char tools[] = "/tmp/video-writer-tools-XXXXXX";
        ASSERT_NE(mkdtemp(tools), nullptr);
        toolDir = tools;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "/usr/bin:/bin";
        realFfmpeg = ofFindFfmpeg();
        ASSERT_FALSE(realFfmpeg.empty()) << "the tests need ffmpeg";
        getrlimit(RLIMIT_FSIZE, &oldLimit);
    }
    void TearDown() override {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, SIG_DFL);
        setenv("PATH", oldPath.c_str(), 1);
        ASSERT_EQ(chdir("/"), 0);
        shell("rm -rf '" + dir + "' '" + toolDir + "'");
    }

    std::vector<std::string> left() const { return listFiles(dir); }

    // A folder holding only an `ffmpeg` that runs `script` (bash), put alone
    // on PATH, so that ffprobe is not found either.
    void useFfmpegScript(const std::string& script) {
        const std::string path = toolDir + "/ffmpeg";
        std::ofstream(path) << script;
        ASSERT_EQ(chmod(path.c_str(), 0755), 0);
        setenv("PATH", toolDir.c_str(), 1);
    }
    // ffmpeg itself, alone on PATH: no ffprobe.
    void hideFfprobe() {
        ASSERT_EQ(symlink(realFfmpeg.c_str(), (toolDir + "/ffmpeg").c_str()), 0);
        setenv("PATH", toolDir.c_str(), 1);
    }
    // Files this process and its children write stop at `bytes`; a write
    // beyond fails with EFBIG (the signal is ignored), as on a full disk.
    static void limitFileSize(long long bytes) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim;
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &lim);
    }

    std::string dir;
    std::string toolDir;
    std::string oldPath;
    std::string realFfmpeg;
    struct rlimit oldLimit;
};

// --- what a good run leaves -----------------------------------------------

TEST_F(VideoWriterTest, EveryFrameWrittenIsInTheFileAndNothingElseIsLeft) {
    for (const char* name : {"clip.mp4", "clip.gif"}) {
        SCOPED_TRACE(name);
        ofVideoWriter writer;
        std::string error;
        ASSERT_TRUE(writeClip(writer, name, 64, 48, 25, 1, 12, &error)) << error;
        EXPECT_EQ(writer.framesWritten(), 12);
        EXPECT_EQ(probe(name, "stream=nb_read_packets,width,height"), "64,48,12\n");
    }
    // The GIF plays in a loop for ever: the application extension's loop
    // count is 0.
    std::ifstream gif("clip.gif", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(gif)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find(std::string("NETSCAPE2.0\x03\x01\x00\x00", 15)), std::string::npos);
    EXPECT_EQ(left(), (std::vector<std::string>{"clip.gif", "clip.mp4"}));
}

// Names with a colon before the first slash are protocols to ffmpeg
// ("pipe:" is its standard output): each must still be a file in a folder.
TEST_F(VideoWriterTest, FolderNamesEndingInAColonAreFolders) {
    const struct {
        const char* folder;
        const char* name;
    } cases[] = {{"pipe:", "v.mp4"}, {"md5:", "v.gif"}, {"file:", "v.mp4"}, {"crypto:", "v.gif"}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        ASSERT_EQ(mkdir(c.folder, 0755), 0);
        const std::string path = std::string(c.folder) + "/" + c.name;
        SCOPED_TRACE(path);
        ofVideoWriter writer;
        std::string error;
        ASSERT_TRUE(writeClip(writer, path, 32, 32, 10, 1, 5, &error)) << error;
        EXPECT_EQ(probe(path, "stream=nb_read_packets"), "5\n");
        // An absolute name too.
        const std::string absolute = dir + "/" + c.folder + "/abs-" + c.name;
        ofVideoWriter second;
        ASSERT_TRUE(writeClip(second, absolute, 32, 32, 10, 1, 5, &error)) << error;
        EXPECT_EQ(probe(absolute, "stream=nb_read_packets"), "5\n");
        expected.push_back(std::string(c.folder) + "/abs-" + c.name);
        expected.push_back(path);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left(), expected);
}

// --- the encoder fails ----------------------------------------------------

TEST_F(VideoWriterTest, EncoderNotFoundOrNotRunnableFailsAtOpen) {
    const struct {
        const char* what;
        const char* script;  // nullptr: no ffmpeg at all
        const char* message;
    } cases[] = {{"not on PATH", nullptr, "ffmpeg not found on PATH"},
                 {"cannot be executed", "#!/nonexistent/interpreter\n", "cannot run "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.script != nullptr) {
            useFfmpegScript(c.script);
        } else {
            setenv("PATH", "/nonexistent", 1);
        }
        ofVideoWriter writer;
        std::string error;
        EXPECT_FALSE(openVideo(writer, "v.mp4", 32, 32, 10, 1, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(left(), std::vector<std::string>{});
        setenv("PATH", oldPath.c_str(), 1);
        unlink((toolDir + "/ffmpeg").c_str());
    }
}

// A full disk: ffmpeg's writes fail and it exits with 1, seen by a write
// once it no longer reads, or by close (every frame was in the pipe).
TEST_F(VideoWriterTest, EncoderExitingNonZeroFailsWithItsReason) {
    const struct {
        const char* name;
        int side;
        int frames;
        long long limit;
    } cases[] = {
        {"v.mp4", 128, 150, 20000}, {"v.gif", 128, 150, 20000}, {"v.mp4", 16, 10, 100}, {"v.gif", 16, 10, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.frames) + " frames");
        limitFileSize(c.limit);
        ofVideoWriter writer;
        std::string error;
        bool ok = openVideo(writer, c.name, c.side, c.side, 30, 1, &error);
        for (int k = 0; k < c.frames && ok; k++) ok = writer.writeFrame(noiseFrame(c.side, c.side, k).data(), &error);
        EXPECT_FALSE(ok && writer.close(&error));
        EXPECT_EQ(error.find("ffmpeg "), 0u) << error;
        EXPECT_NE(error.find(std::string(" writing ") + c.name + ": "), std::string::npos) << error;
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(encoderPid(), -1);
        EXPECT_EQ(left(), std::vector<std::string>{});
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    }
}

TEST_F(VideoWriterTest, EncoderKilledFailsNamingTheSignal) {
    for (const bool whileWriting : {true, false}) {
        SCOPED_TRACE(whileWriting ? "killed while frames are written" : "killed before close");
        ofVideoWriter writer;
        std::string error;
        ASSERT_TRUE(openVideo(writer, "v.mp4", 160, 120, 30, 1, &error)) << error;
        for (int k = 0; k < 5; k++) ASSERT_TRUE(writer.writeFrame(patternFrame(160, 120, k).data(), &error));
        const pid_t pid = encoderPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        bool ok = true;
        if (whileWriting) {
            for (int k = 5; k < 200 && ok; k++) ok = writer.writeFrame(patternFrame(160, 120, k).data(), &error);
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find("ffmpeg stopped while writing v.mp4"), std::string::npos) << error;
        } else {
            // Dead for sure before the input ends.
            while (!processGone(pid)) {
                std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
                std::string pidText, comm, state;
                stat >> pidText >> comm >> state;
                if (state == "Z") break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_FALSE(writer.close(&error));
        }
        EXPECT_NE(error.find("killed by signal 9"), std::string::npos) << error;
        EXPECT_TRUE(processGone(pid));
        EXPECT_EQ(left(), std::vector<std::string>{});
    }
}

// --- the encoder exits with 0 but the file is broken ----------------------

// The disk fills while ffmpeg writes the file's end: it says so in its log
// and exits with 0.
TEST_F(VideoWriterTest, FileEndThatCannotBeWrittenIsNotRenamedIntoPlace) {
    for (const bool withFfprobe : {true, false}) {
        for (const char* name : {"v.mp4", "v.gif"}) {
            SCOPED_TRACE(std::string(name) + (withFfprobe ? "" : ", no ffprobe"));
            const std::string whole = std::string("whole-") + name;
            ofVideoWriter first;
            std::string error;
            ASSERT_TRUE(writeClip(first, whole, 64, 48, 30, 1, 40, &error)) << error;
            if (!withFfprobe) hideFfprobe();
            limitFileSize(fileSize(whole) - 1);
            ofVideoWriter writer;
            EXPECT_FALSE(writeClip(writer, name, 64, 48, 30, 1, 40, &error));
            EXPECT_NE(error.find("File too large"), std::string::npos) << error;
            EXPECT_EQ(left(), std::vector<std::string>{whole});
            setrlimit(RLIMIT_FSIZE, &oldLimit);
            setenv("PATH", oldPath.c_str(), 1);
            unlink((toolDir + "/ffmpeg").c_str());
            unlink(whole.c_str());
        }
    }
}

// ffmpeg exits with 0 and a clean log, and yet the file is short of its
// end, or of frames: the file is read back before it takes its name.
TEST_F(VideoWriterTest, BrokenFileAfterACleanExitIsNotRenamedIntoPlace) {
    const struct {
        const char* what;
        const char* name;
        const char* extra;  // ffmpeg options before the output
        const char* after;  // bash, with the output file in $out
        bool withFfprobe;
        const char* message;
    } cases[] = {
        {"truncated MP4", "v.mp4", "", "/usr/bin/truncate -s -300 \"$out\"", true, "ffmpeg wrote a broken v.mp4: "},
        {"truncated MP4, no ffprobe", "v.mp4", "", "/usr/bin/truncate -s -300 \"$out\"", false,
         "ffmpeg wrote a broken v.mp4: it ends inside its"},
        {"MP4 short of frames", "v.mp4", "-frames:v 3", "", true, "it holds 3 of the 10 frames written"},
        {"truncated GIF", "v.gif", "", "/usr/bin/truncate -s -300 \"$out\"", true,
         "ffmpeg wrote a broken v.gif: it ends before its trailer"},
        {"GIF without its trailer", "v.gif", "", "/usr/bin/truncate -s -1 \"$out\"", false,
         "ffmpeg wrote a broken v.gif: it ends before its trailer"},
        {"GIF short of frames", "v.gif", "-frames:v 3", "", false, "it holds 3 of the 10 frames written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = "#!/bin/bash\nout=\"${@: -1}\"\nout=\"${out#file:}\"\n'" + realFfmpeg +
                             "' \"${@:1:$#-1}\" " + c.extra + " \"${@: -1}\"\nstatus=$?\n" + c.after +
                             "\nexit $status\n";
        useFfmpegScript(script);
        if (c.withFfprobe) setenv("PATH", (toolDir + ":" + oldPath).c_str(), 1);
        ofVideoWriter writer;
        std::string error;
        // Small frames: all ten fit in the pipe before ffmpeg stops reading.
        EXPECT_FALSE(writeClip(writer, c.name, 16, 16, 10, 1, 10, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(left(), std::vector<std::string>{});
        setenv("PATH", oldPath.c_str(), 1);
        unlink((toolDir + "/ffmpeg").c_str());
    }
}

// ffmpeg writes a whole, valid file and then exits with 3: its status is the
// word that counts, so the file does not take its name.
TEST_F(VideoWriterTest, AValidFileFromAnEncoderThatThenFailsIsNotKept) {
    for (const char* name : {"v.mp4", "v.gif"}) {
        SCOPED_TRACE(name);
        useFfmpegScript("#!/bin/bash\n'" + realFfmpeg + "' \"$@\" || exit $?\nexit 3\n");
        setenv("PATH", (toolDir + ":" + oldPath).c_str(), 1);
        ofVideoWriter writer;
        std::string error;
        EXPECT_FALSE(writeClip(writer, name, 16, 16, 10, 1, 10, &error));
        EXPECT_EQ(error, std::string("ffmpeg failed writing ") + name + ": ffmpeg exited with status 3");
        EXPECT_EQ(left(), std::vector<std::string>{});
        setenv("PATH", oldPath.c_str(), 1);
        unlink((toolDir + "/ffmpeg").c_str());
    }
}

// --- interrupts -----------------------------------------------------------

// Runs `call` on a thread; a call that has not returned after 10 s is
// freed by killing the encoder, and the test fails rather than hangs.
bool returnsInTime(pid_t encoder, const std::function<bool()>& call, double* seconds) {
    const auto start = std::chrono::steady_clock::now();
    std::future<bool> result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        kill(encoder, SIGKILL);
        result.wait();
        *seconds = 1e9;
        return result.get();
    }
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result.get();
}

// A stopped ffmpeg (as with a hung disk) takes no input and never exits:
// once the flag is set, the writer gives up within a second whatever it
// was waiting in, and the encoder and the temporary file are gone.
TEST_F(VideoWriterTest, InterruptEndsWritesAndCloseOnAStoppedEncoder) {
    for (const bool inClose : {false, true}) {
        SCOPED_TRACE(inClose ? "waiting for ffmpeg to finish" : "writing frames");
        volatile std::sig_atomic_t interrupted = 0;
        ofVideoWriter writer;
        writer.setInterruptFlag(&interrupted);
        std::string error;
        ASSERT_TRUE(openVideo(writer, "v.mp4", 320, 240, 30, 1, &error)) << error;
        const std::vector<unsigned char> frame = patternFrame(320, 240, 0);
        for (int k = 0; k < 3; k++) ASSERT_TRUE(writer.writeFrame(frame.data(), &error)) << error;
        const pid_t pid = encoderPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        std::atomic<bool> stuck(false);
        std::thread interrupter([&] {
            // The writer is blocked by then: the pipe holds less than a frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stuck = true;
            interrupted = 1;
        });
        double seconds = 0;
        const bool ok = returnsInTime(
            pid,
            [&] {
                if (inClose) {
                    while (!stuck) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return writer.close(&error);
                }
                for (int k = 0; k < 1000; k++) {
                    if (!writer.writeFrame(frame.data(), &error)) return false;
                }
                return true;
            },
            &seconds);
        interrupter.join();
        EXPECT_FALSE(ok);
        // 0.3 s before the flag, a second after it, and slack for a loaded machine.
        EXPECT_LT(seconds, 0.3 + 1.5) << "returned " << seconds << " s after the start";
        EXPECT_NE(error.find("interrupted: ffmpeg"), std::string::npos) << error;
        EXPECT_NE(error.find("nothing written"), std::string::npos) << error;
        EXPECT_TRUE(processGone(pid));
        EXPECT_EQ(left(), std::vector<std::string>{});
    }
}

TEST_F(VideoWriterTest, AbortKillsAStoppedEncoderAndRemovesTheFile) {
    ofVideoWriter writer;
    std::string error;
    ASSERT_TRUE(openVideo(writer, "v.gif", 64, 48, 10, 1, &error)) << error;
    ASSERT_TRUE(writer.writeFrame(patternFrame(64, 48, 0).data(), &error)) << error;
    const pid_t pid = encoderPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    double seconds = 0;
    returnsInTime(
        pid,
        [&] {
            writer.abort();
            return true;
        },
        &seconds);
    EXPECT_LT(seconds, 2.0);
    EXPECT_TRUE(processGone(pid));
    EXPECT_EQ(left(), std::vector<std::string>{});
}

// An interrupt does not cost a working encoder its file: it finishes it.
TEST_F(VideoWriterTest, InterruptWithAWorkingEncoderStillFinishesTheFile) {
    volatile std::sig_atomic_t interrupted = 0;
    ofVideoWriter writer;
    writer.setInterruptFlag(&interrupted);
    std::string error;
    ASSERT_TRUE(openVideo(writer, "v.mp4", 320, 240, 30, 1, &error)) << error;
    for (int k = 0; k < 20; k++) ASSERT_TRUE(writer.writeFrame(patternFrame(320, 240, k).data(), &error)) << error;
    interrupted = 1;
    for (int k = 20; k < 23; k++) ASSERT_TRUE(writer.writeFrame(patternFrame(320, 240, k).data(), &error)) << error;
    ASSERT_TRUE(writer.close(&error)) << error;
    EXPECT_EQ(probe("v.mp4", "stream=nb_read_packets"), "23\n");
    EXPECT_EQ(left(), std::vector<std::string>{"v.mp4"});
}

// --- GIF settings ---------------------------------------------------------

std::vector<int> gifDelays(const std::string& path) {
    std::vector<int> delays;
    std::istringstream lines(probe(path, "packet=duration"));
    int d = 0;
    while (lines >> d) delays.push_back(d);
    return delays;
}

// Delays are whole hundredths: spread so that the clip's length is exact to
// the hundredth, as ffprobe reads them back.
TEST_F(VideoWriterTest, GifDelaysAddUpToTheClipLength) {
    const struct {
        long long num, den;
        int frames;
        std::vector<int> delays;
        const char* duration;
    } cases[] = {
        {30, 1, 10, {3, 3, 4, 3, 3, 4, 3, 3, 4, 3}, "0.330000"},
        {50, 1, 4, {2, 2, 2, 2}, "0.080000"},
        {12, 1, 6, {8, 8, 9, 8, 8, 9}, "0.500000"},
        {2997, 100, 5, {3, 3, 4, 3, 3}, "0.160000"},  // 29.97 fps: 5 frames last 0.1668 s
        {7, 2, 4, {28, 29, 28, 29}, "1.140000"},      // 3.5 fps
        {1, 2, 2, {200, 200}, "4.000000"},
    };
    for (const auto& c : cases) {
        const std::string name = "d" + std::to_string(c.num) + "-" + std::to_string(c.den) + ".gif";
        SCOPED_TRACE(name);
        ofVideoWriter writer;
        std::string error;
        ASSERT_TRUE(writeClip(writer, name, 32, 24, c.num, c.den, c.frames, &error)) << error;
        EXPECT_EQ(gifDelays(name), c.delays);
        EXPECT_EQ(shell("ffprobe -v error -show_entries format=duration -of csv=p=0 " + name),
                  std::string(c.duration) + "\n");
    }
}

TEST_F(VideoWriterTest, GifRatesAGifCannotPlayAreRefused) {
    const struct {
        long long num, den;
        const char* message;
    } cases[] = {{51, 1, "at most 50 frames a second"},
                 {5001, 100, "at most 50 frames a second"},
                 {1000, 1, "at most 50 frames a second"},
                 {1, 1000, "at most 655.35 s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
        ofVideoWriter writer;
        std::string error;
        EXPECT_FALSE(openVideo(writer, "v.gif", 32, 32, c.num, c.den, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(left(), std::vector<std::string>{});
    }
    // The same rates make an MP4.
    ofVideoWriter mp4;
    std::string error;
    EXPECT_TRUE(writeClip(mp4, "v.mp4", 32, 32, 1000, 1, 3, &error)) << error;
}

// 200 colours in every frame and different ones in each, 1000 in all: each
// frame comes back exactly, so each has a palette of its own.
TEST_F(VideoWriterTest, GifFramesKeepTheirOwnColours) {
    const int w = 160;
    const int h = 80;
    const int count = 5;
    std::vector<unsigned char> all;
    ofVideoWriter writer;
    std::string error;
    ASSERT_TRUE(openVideo(writer, "c.gif", w, h, 10, 1, &error)) << error;
    for (int k = 0; k < count; k++) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const int colour = (x / 8) + (y / 8) * 20;  // 0..199
                unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<unsigned char>(colour);
                p[1] = static_cast<unsigned char>(k * 50);
                p[2] = static_cast<unsigned char>(255 - colour);
                p[3] = 255;
            }
        }
        ASSERT_TRUE(writer.writeFrame(rgba.data(), &error)) << error;
        all.insert(all.end(), rgba.begin(), rgba.end());
    }
    ASSERT_TRUE(writer.close(&error)) << error;
    const std::string decoded = shell("ffmpeg -v error -i file:c.gif -f rawvideo -pix_fmt rgba -");
    ASSERT_EQ(decoded.size(), all.size());
    int wrong = 0;
    for (std::size_t i = 0; i < all.size(); i++) wrong += static_cast<unsigned char>(decoded[i]) != all[i];
    EXPECT_EQ(wrong, 0) << "bytes that differ from the frames written";
}

// The peak memory of the ffmpeg child (its resident set, as the kernel
// counts it for a reaped child) for a GIF of `frames` frames, written from
// a forked process of which ffmpeg is the only child.
long gifEncoderPeakKb(int frames) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        ofVideoWriter writer;
        std::string error;
        long kb = -1;
        if (writeClip(writer, "m" + std::to_string(frames) + ".gif", 200, 150, 30, 1, frames, &error)) {
            struct rusage usage;
            getrusage(RUSAGE_CHILDREN, &usage);
            kb = usage.ru_maxrss;
        }
        (void)!write(out[1], &kb, sizeof(kb));
        _exit(0);
    }
    close(out[1]);
    long kb = -1;
    if (read(out[0], &kb, sizeof(kb)) != static_cast<ssize_t>(sizeof(kb))) kb = -1;
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return kb;
}

// Ten times the frames, the same memory: a clip-wide palette would keep
// every frame (120 KB each here, 43 MB for the longer clip) until the end.
TEST_F(VideoWriterTest, GifEncoderMemoryDoesNotGrowWithTheClip) {
    const long shortKb = gifEncoderPeakKb(40);
    const long longKb = gifEncoderPeakKb(400);
    ASSERT_GT(shortKb, 0);
    ASSERT_GT(longKb, 0);
    EXPECT_LT(longKb, shortKb + 8L * 1024) << "40 frames: " << shortKb << " KB, 400 frames: " << longKb << " KB";
}

}  // namespace
