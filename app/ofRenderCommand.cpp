// The render command: outputs, the per-process render target, the job split over
// child processes, the in-order collection of a split video into one encoder.
// Touches the outputs named, stdout/stderr, signals, child processes, the window.
#include "app/ofRenderCommand.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofRenderOptions.h"
#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofFrameQueue.h"
#include "utils/ofHeap.h"
#include "video/ofVideoWriter.h"

namespace {

// Memory the parent of a split video may hold for children that render
// ahead of the encoder.
constexpr std::size_t kAheadBudgetBytes = 512u << 20;

ofRenderOptions options;
std::string program = "render";
std::string sketch = "sketch";
int pathsFd = 1;  // the real stdout: paths only
int numberWidth = 5;

// Interrupts: set by the handler, read once per frame.
volatile sig_atomic_t interrupted = 0;
// In the parent of several jobs, the children to pass an interrupt on to.
constexpr int kMaxJobs = 4096;
pid_t childPids[kMaxJobs];
volatile sig_atomic_t childCount = 0;

// Frames drawn by each piece, in memory shared with the children.
std::atomic<long long>* progress = nullptr;
int pieceCount = 1;

// The first failure of any job, told by the parent alone: one line however
// many jobs fail.
// Aligned so that the progress counters that follow it are too.
struct alignas(alignof(std::atomic<long long>)) SharedFailure {
    std::atomic<int> claimed;
    char line[512];
};
SharedFailure* failure = nullptr;
bool isJob = false;  // a child of a split run

void onInterrupt(int) {
    interrupted = 1;
    for (int i = 0; i < childCount; i++) kill(childPids[i], SIGTERM);
}

void say(const std::string& line) {
    const std::string text = program + ": " + line + "\n";
    (void)!write(2, text.data(), text.size());
}

// A failure: said at once in a single process, handed to the parent in a job.
void fail(const std::string& line) {
    if (!isJob) {
        say(line);
        return;
    }
    if (failure->claimed.exchange(1) != 0) return;
    std::snprintf(failure->line, sizeof(failure->line), "%s", line.c_str());
}

void printPath(const std::string& path) {
    const std::string line = path + "\n";
    (void)!write(pathsFd, line.data(), line.size());
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A folder for output: created when missing (its parent must exist), and
// writable.
bool prepareFolder(const std::string& dir, std::string* error) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) {
        if (mkdir(dir.c_str(), 0755) != 0) {
            *error = "cannot create folder " + dir + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        *error = dir + " is not a folder";
        return false;
    }
    if (access(dir.c_str(), W_OK) != 0) {
        *error = "cannot write in " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

long long fpsNumerator() {
    return options.fps.units;
}

long long fpsDenominator() {
    long long d = 1;
    for (int i = 0; i < options.fps.scale; i++) d *= 10;
    return d;
}

long long framesInMode() {
    if (options.mode == OF_RENDER_STILLS) return static_cast<long long>(options.atMillis.size());
    return options.count;
}

// Elapsed milliseconds of frame `n` of this run (n counts from 0 over the
// stills or over the range).
long long millisOfFrame(long long n) {
    if (options.mode == OF_RENDER_STILLS) return options.atMillis[static_cast<std::size_t>(n)];
    return ofFixedStepMillis(ofRenderMillis(options.from), options.first + n, fpsNumerator(), fpsDenominator());
}

std::string pngPathOfFrame(long long n) {
    if (options.mode == OF_RENDER_STILLS) {
        return joinPath(options.outDir, sketch + "-" + options.atTexts[static_cast<std::size_t>(n)] + "s.png");
    }
    std::string number = std::to_string(options.first + n);
    if (static_cast<int>(number.size()) < numberWidth) number.insert(0, numberWidth - number.size(), '0');
    return joinPath(options.framesDir, sketch + "-" + number + ".png");
}

long long framesDrawn() {
    long long sum = 0;
    for (int i = 0; i < pieceCount; i++) sum += progress[i].load(std::memory_order_relaxed);
    return sum;
}

// The progress line on a terminal: frame k/N, rate and time left.
class ProgressLine {
public:
    void start() {
        if (!isatty(2)) return;
        running = true;
        thread = std::thread([this] { loop(); });
    }
    void stop() {
        if (!running) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            running = false;
        }
        wake.notify_all();
        thread.join();
        print();
        (void)!write(2, "\n", 1);
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(mutex);
        while (running) {
            wake.wait_for(lock, std::chrono::milliseconds(250));
            if (running) print();
        }
    }
    void print() {
        const long long done = framesDrawn();
        const long long total = framesInMode();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
        char line[160];
        if (rate > 0) {
            std::snprintf(line, sizeof(line), "\r%s: frame %lld/%lld  %.1f fps  %.0f s left\033[K", program.c_str(),
                          done, total, rate, static_cast<double>(total - done) / rate);
        } else {
            std::snprintf(line, sizeof(line), "\r%s: frame %lld/%lld\033[K", program.c_str(), done, total);
        }
        (void)!write(2, line, std::strlen(line));
    }

    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
};

enum OutputKind {
    OUTPUT_PNG,    // stills or a sequence, written here
    OUTPUT_VIDEO,  // the encoder, run from here
    OUTPUT_RAW,    // raw frames to the parent, which encodes
    OUTPUT_NONE    // --null
};

// What one rendering process does with its piece of the frames.
class PieceTarget : public ofRenderTarget, public ofFrameSink {
public:
    PieceTarget(OutputKind kind, int piece, long long first, long long count, int rawFd, bool quiet)
        : kind(kind), piece(piece), first(first), count(count), rawFd(rawFd), quiet(quiet) {}

    // Everything that can fail before the first frame. The caller reports.
    bool open(std::string* error) {
        const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
        int writers = 1;
        if (kind == OUTPUT_PNG) {
            // Compression is the slow part; spread it over this piece's share
            // of the cores.
            writers = cores / pieceCount;
            if (writers < 1) writers = 1;
            if (writers > 8) writers = 8;
            ofInitFreeImage();
            written.assign(static_cast<std::size_t>(count), 0);
        }
        if (kind == OUTPUT_VIDEO) {
            if (!video.open(options.videoPath, options.width, options.height, fpsNumerator(), fpsDenominator(),
                            error)) {
                return false;
            }
        }
        if (kind != OUTPUT_NONE) queue.start(this, options.width, options.height, writers * 2 + 1, writers);
        began = std::chrono::steady_clock::now();
        if (pieceCount == 1) progressLine.start();
        return true;
    }

    int frameCount() override { return static_cast<int>(count); }
    long long frameMillis(int index) override { return millisOfFrame(first + index); }

    bool receiveFrame(int index, const unsigned char* rgba, int width, int height) override {
        (void)width;
        (void)height;
        if (interrupted) return false;
        if (kind != OUTPUT_NONE && !queue.push(index, rgba)) return false;
        progress[piece].fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    bool writeFrame(int index, const unsigned char* rgba, int width, int height, std::string* error) override {
        switch (kind) {
            case OUTPUT_PNG: {
                const std::string path = pngPathOfFrame(first + index);
                if (!ofSavePixelsPng(path, rgba, width, height, error)) return false;
                printPathsInOrder(index);
                return true;
            }
            case OUTPUT_VIDEO: return video.writeFrame(rgba, error);
            case OUTPUT_RAW: return writeRaw(rgba, static_cast<std::size_t>(width) * height * 4, error);
            case OUTPUT_NONE: return true;
        }
        return true;
    }

    int finish(int framesDone) override {
        std::string error;
        const bool written = kind == OUTPUT_NONE || queue.finish(&error);
        progressLine.stop();
        if (kind == OUTPUT_RAW) close(rawFd);
        if (!written) {
            if (kind == OUTPUT_VIDEO) video.abort();
            fail(error);
            return 1;
        }
        if (kind == OUTPUT_VIDEO) {
            if (video.framesWritten() == 0) {
                video.abort();
                say("interrupted before the first frame: nothing written");
                return interrupted ? 130 : 1;
            }
            if (!video.close(&error)) {
                fail(error);
                return 1;
            }
            printPath(options.videoPath);
            if (interrupted) {
                say("interrupted: " + options.videoPath + " holds " + std::to_string(framesDone) + " of " +
                    std::to_string(count) + " frames");
                return 130;
            }
            return 0;
        }
        if (interrupted) {
            if (!quiet)
                say("interrupted after " + std::to_string(framesDone) + " of " + std::to_string(count) + " frames");
            return 130;
        }
        if (kind == OUTPUT_NONE && !quiet) reportRate(framesDone);
        return 0;
    }

private:
    // The writer threads finish frames in any order; the paths go out in
    // frame order, each as soon as every frame before it is written. A split
    // run's parent prints them all instead, once every piece is done.
    void printPathsInOrder(int index) {
        if (isJob) return;
        const std::lock_guard<std::mutex> lock(printMutex);
        written[static_cast<std::size_t>(index)] = 1;
        while (nextToPrint < count && written[static_cast<std::size_t>(nextToPrint)] != 0) {
            printPath(pngPathOfFrame(first + nextToPrint));
            nextToPrint++;
        }
    }

    bool writeRaw(const unsigned char* data, std::size_t size, std::string* error) {
        while (size > 0) {
            const ssize_t n = write(rawFd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                *error = "lost the collecting process";
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void reportRate(int framesDone) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        char line[128];
        std::snprintf(line, sizeof(line), "drew %d frames in %.3f s: %.1f fps", framesDone, seconds,
                      seconds > 0 ? framesDone / seconds : 0.0);
        say(line);
    }

    OutputKind kind;
    int piece;
    long long first;
    long long count;
    int rawFd;
    bool quiet;
    std::mutex printMutex;
    std::vector<char> written;  // by frame of this piece, for the order of the paths
    long long nextToPrint = 0;
    ofFrameQueue queue;
    ofVideoWriter video;
    ProgressLine progressLine;
    std::chrono::steady_clock::time_point began;
};

// Frames of one child of a split video, read ahead into a ring of buffers.
class ChildStream {
public:
    void start(int readFd, std::size_t bytes, int slotCount, long long frames) {
        fd = readFd;
        frameBytes = bytes;
        slots = slotCount;
        expected = frames;
        storage.assign(frameBytes * static_cast<std::size_t>(slots), 0);
        thread = std::thread([this] { readLoop(); });
    }

    // The next frame, or nullptr when the child ended without it.
    const unsigned char* next() {
        std::unique_lock<std::mutex> lock(mutex);
        if (taken) {
            // The previous frame has been used: its buffer is free again.
            head = (head + 1) % slots;
            ready--;
            taken = false;
            changed.notify_all();
        }
        changed.wait(lock, [this] { return ready > 0 || ended; });
        if (ready == 0) return nullptr;
        taken = true;
        return storage.data() + frameBytes * static_cast<std::size_t>(head);
    }

    void join() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        // The child may still be writing: closing our end lets it fail.
        close(fd);
        thread.join();
    }

private:
    void readLoop() {
        for (long long n = 0; n < expected; n++) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return ready < slots || stopping; });
                if (stopping) break;
                slot = static_cast<std::size_t>((head + ready) % slots);
            }
            unsigned char* dst = storage.data() + frameBytes * slot;
            std::size_t got = 0;
            while (got < frameBytes) {
                const ssize_t r = read(fd, dst + got, frameBytes - got);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += static_cast<std::size_t>(r);
            }
            if (got < frameBytes) break;
            std::lock_guard<std::mutex> lock(mutex);
            ready++;
            changed.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        changed.notify_all();
    }

    int fd = -1;
    std::size_t frameBytes = 0;
    int slots = 1;
    long long expected = 0;
    std::vector<unsigned char> storage;
    int head = 0;
    int ready = 0;
    bool taken = false;
    bool ended = false;
    bool stopping = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
};

// The sketch's name: the program's base name without its "-render".
std::string sketchNameFrom(std::string base) {
    const std::string suffix = "-render";
    if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base = base.substr(0, base.size() - suffix.size());
    }
    return base;
}

void installSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

// Creates the offscreen window for this process and checks the size against
// what its context supports. Returns 0, or the exit status after a message.
ofAppEGLWindow* window = nullptr;
int createWindow(ofRenderTarget* target) {
    window = new ofAppEGLWindow(target, options.width, options.height);
    std::string error;
    if (window->createContext(&error)) return 0;
    delete window;
    window = nullptr;
    // Too large a size is the user's mistake, not a failure: a small context
    // tells which it was.
    ofAppEGLWindow probe(target, 16, 16);
    std::string ignored;
    if (probe.createContext(&ignored) &&
        (options.width > probe.getMaxRenderWidth() || options.height > probe.getMaxRenderHeight())) {
        fail("--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
             " is beyond this GL's limit of " + std::to_string(probe.getMaxRenderWidth()) + "x" +
             std::to_string(probe.getMaxRenderHeight()) + " (see --help)");
        return 2;
    }
    fail("cannot render: " + error);
    return 1;
}

// Splits `total` frames into `pieces` contiguous parts.
void pieceBounds(long long total, int pieces, int i, long long* first, long long* count) {
    const long long base = total / pieces;
    const long long extra = total % pieces;
    *first = i * base + (i < extra ? i : extra);
    *count = base + (i < extra ? 1 : 0);
}

// Waits for the given children only (a split video also has ffmpeg as a
// child, which its writer waits for itself).
int waitChildren(std::vector<pid_t>& pids, bool showProgress) {
    ProgressLine line;
    if (showProgress) line.start();
    int worst = 0;
    std::size_t left = pids.size();
    std::vector<bool> done(pids.size(), false);
    while (left > 0) {
        bool reaped = false;
        for (std::size_t i = 0; i < pids.size(); i++) {
            if (done[i]) continue;
            int status = 0;
            const pid_t pid = waitpid(pids[i], &status, WNOHANG);
            if (pid == 0 || (pid < 0 && errno == EINTR)) continue;
            done[i] = true;
            left--;
            reaped = true;
            const int code = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            if (code != 0 && code != 130) {
                // One part failed: the others stop too.
                for (std::size_t j = 0; j < pids.size(); j++) {
                    if (!done[j]) kill(pids[j], SIGTERM);
                }
                if (worst == 0 || worst == 130) worst = code;
            } else if (code == 130 && worst == 0) {
                worst = 130;
            }
        }
        if (!reaped) usleep(20000);
    }
    line.stop();
    return worst;
}

// A child that makes a context only to check it, before anything is
// written, so that an unusable GL or a size beyond it fails cleanly.
int probeContext() {
    const pid_t pid = fork();
    if (pid < 0) {
        say(std::string("cannot start a job: ") + std::strerror(errno));
        return 1;
    }
    if (pid == 0) {
        PieceTarget none(OUTPUT_NONE, 0, 0, 0, -1, true);
        _exit(createWindow(&none));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The output's folder, before anything is drawn: a PNG folder is created
// when missing; a video's folder must exist and be writable.
bool prepareOutput(OutputKind kind, std::string* error) {
    if (kind == OUTPUT_PNG) {
        return prepareFolder(options.mode == OF_RENDER_STILLS ? options.outDir : options.framesDir, error);
    }
    if (kind == OUTPUT_VIDEO && access(folderOf(options.videoPath).c_str(), W_OK) != 0) {
        *error = "cannot write in " + folderOf(options.videoPath) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

int ofRenderCommandStart(int argc, char** argv) {
    ofKeepFreedHeap();  // the parent of several jobs never reaches ofSetupOpenGL

    program = argc > 0 && argv[0] != nullptr ? argv[0] : "render";
    const std::size_t slash = program.find_last_of('/');
    if (slash != std::string::npos) program = program.substr(slash + 1);
    sketch = sketchNameFrom(argc > 0 && argv[0] != nullptr ? program : "sketch");

    std::string error;
    if (!ofParseRenderOptions(argc, argv, &options, &error)) {
        say(error + " (see --help)");
        return 2;
    }
    if (options.help) {
        const std::string text = ofRenderUsage(program);
        (void)!write(1, text.data(), text.size());
        return 0;
    }
    const long long total = framesInMode();
    if (options.mode == OF_RENDER_FRAMES) {
        numberWidth = static_cast<int>(std::to_string(options.totalFrames - 1).size());
        if (numberWidth < 5) numberWidth = 5;
    }

    // The sketch's own prints go to stderr: stdout carries only paths.
    pathsFd = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (pathsFd < 0) pathsFd = 2;
    dup2(2, 1);
    installSignals();

    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    long long jobs = options.jobs > 0 ? options.jobs : (cores > 0 ? cores : 1);
    if (jobs > total) jobs = total;
    if (jobs > kMaxJobs) jobs = kMaxJobs;
    pieceCount = static_cast<int>(jobs);

    const std::size_t sharedBytes = sizeof(SharedFailure) + sizeof(std::atomic<long long>) * pieceCount;
    void* shared = mmap(nullptr, sharedBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        say(std::string("cannot share progress between jobs: ") + std::strerror(errno));
        return 1;
    }
    failure = new (shared) SharedFailure();
    failure->claimed.store(0);
    failure->line[0] = '\0';
    progress = new (static_cast<char*>(shared) + sizeof(SharedFailure)) std::atomic<long long>[pieceCount];
    for (int i = 0; i < pieceCount; i++) progress[i].store(0);

    const OutputKind kind = options.mode == OF_RENDER_VIDEO  ? OUTPUT_VIDEO
                            : options.mode == OF_RENDER_NULL ? OUTPUT_NONE
                                                             : OUTPUT_PNG;

    // One process: this one renders everything.
    if (pieceCount == 1) {
        // Kept for the rest of the process: the window renders into it and
        // ends the process from its loop.
        static PieceTarget target(kind, 0, 0, total, -1, false);
        const int status = createWindow(&target);
        if (status != 0) return status;
        if (!prepareOutput(kind, &error) || !target.open(&error)) {
            say(error);
            return 1;
        }
        ofSetWindowOverride(window);
        return -1;
    }

    // Several jobs: check the GL once, prepare the outputs, then fork.
    const int probe = probeContext();
    if (probe != 0) return probe;
    if (!prepareOutput(kind, &error)) {
        say(error);
        return 1;
    }
    if (kind == OUTPUT_VIDEO && ofFindFfmpeg().empty()) {
        say("ffmpeg not found on PATH: install the Debian package ffmpeg");
        return 1;
    }

    std::vector<int> readFds(static_cast<std::size_t>(pieceCount), -1);
    std::vector<int> writeFds(static_cast<std::size_t>(pieceCount), -1);
    if (kind == OUTPUT_VIDEO) {
        for (int i = 0; i < pieceCount; i++) {
            int fds[2];
            if (pipe2(fds, O_CLOEXEC) != 0) {
                say(std::string("cannot connect the jobs: ") + std::strerror(errno));
                return 1;
            }
            readFds[i] = fds[0];
            writeFds[i] = fds[1];
        }
    }
    std::vector<pid_t> pids;
    for (int i = 0; i < pieceCount; i++) {
        long long first = 0;
        long long count = 0;
        pieceBounds(total, pieceCount, i, &first, &count);
        const pid_t pid = fork();
        if (pid < 0) {
            say(std::string("cannot start a job: ") + std::strerror(errno));
            for (pid_t p : pids) kill(p, SIGTERM);
            for (pid_t p : pids) waitpid(p, nullptr, 0);
            return 1;
        }
        if (pid == 0) {
            childCount = 0;
            isJob = true;
            for (int j = 0; j < pieceCount; j++) {
                if (readFds[j] >= 0) close(readFds[j]);
                if (j != i && writeFds[j] >= 0) close(writeFds[j]);
            }
            const OutputKind childKind = kind == OUTPUT_VIDEO ? OUTPUT_RAW : kind;
            PieceTarget* target = new PieceTarget(childKind, i, first, count, writeFds[i], true);
            int status = createWindow(target);
            if (status == 0 && !target->open(&error)) {
                fail(error);
                status = 1;
            }
            if (status != 0) _exit(status);
            ofSetWindowOverride(window);
            return -1;
        }
        pids.push_back(pid);
        childPids[i] = pid;
        childCount = i + 1;
    }

    if (kind != OUTPUT_VIDEO) {
        const int status = waitChildren(pids, true);
        if (status == 0 && kind == OUTPUT_PNG) {
            for (long long n = 0; n < total; n++) printPath(pngPathOfFrame(n));
        }
        if (failure->claimed.load() != 0) say(failure->line);
        if (status == 130)
            say("interrupted after " + std::to_string(framesDrawn()) + " of " + std::to_string(total) + " frames");
        return status;
    }

    // A split video: the children's frames go to the one encoder in order.
    for (int i = 0; i < pieceCount; i++) close(writeFds[i]);
    ofVideoWriter video;
    if (!video.open(options.videoPath, options.width, options.height, fpsNumerator(), fpsDenominator(), &error)) {
        say(error);
        for (pid_t p : pids) kill(p, SIGTERM);
        waitChildren(pids, false);
        return 1;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(options.width) * options.height * 4;
    std::vector<ChildStream> streams(static_cast<std::size_t>(pieceCount));
    for (int i = 0; i < pieceCount; i++) {
        long long first = 0;
        long long count = 0;
        pieceBounds(total, pieceCount, i, &first, &count);
        long long slots = static_cast<long long>(kAheadBudgetBytes / (frameBytes * pieceCount));
        if (slots < 2) slots = 2;
        if (slots > count) slots = count;
        streams[i].start(readFds[i], frameBytes, static_cast<int>(slots), count);
    }
    ProgressLine line;
    line.start();
    long long fed = 0;
    bool complete = true;
    bool encoderOk = true;
    for (int i = 0; i < pieceCount && complete && encoderOk; i++) {
        long long first = 0;
        long long count = 0;
        pieceBounds(total, pieceCount, i, &first, &count);
        for (long long n = 0; n < count; n++) {
            const unsigned char* frame = streams[i].next();
            if (frame == nullptr) {
                complete = false;
                break;
            }
            if (!video.writeFrame(frame, &error)) {
                encoderOk = false;
                break;
            }
            fed++;
        }
    }
    if (!complete || !encoderOk) {
        for (pid_t p : pids) kill(p, SIGTERM);
    }
    for (ChildStream& s : streams) s.join();
    const int childStatus = waitChildren(pids, false);
    line.stop();
    if (!encoderOk) {
        say(error);
        return 1;
    }
    if (!complete && !interrupted) {
        video.abort();
        say(failure->claimed.load() != 0 ? failure->line : "a job ended before its frames were done");
        return childStatus != 0 && childStatus != 130 ? childStatus : 1;
    }
    if (fed == 0) {
        video.abort();
        say("interrupted before the first frame: nothing written");
        return 130;
    }
    if (!video.close(&error)) {
        say(error);
        return 1;
    }
    printPath(options.videoPath);
    if (!complete) {
        say("interrupted: " + options.videoPath + " holds " + std::to_string(fed) + " of " + std::to_string(total) +
            " frames");
        return 130;
    }
    return 0;
}
