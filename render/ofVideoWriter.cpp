// ffmpeg as a child process: fork and exec with an argument vector, raw RGBA on
// its stdin through a non-blocking pipe, its messages in an unlinked log read
// back on failure; the finished file is read back (its MP4 boxes, or its GIF
// blocks, whose delays are set here; ffprobe counts an MP4's frames) before it
// is renamed into place. Touches the output path, its temporary, one child
// process at a time and SIGPIPE's disposition.
#include "render/ofVideoWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "utils/ofAtomicFile.h"

namespace {

// How often a blocked write or wait looks at the interrupt flag.
constexpr int kPollMillis = 50;
// After an interrupt, a working encoder may take the frames left and write
// the file's end (an MP4's end takes 0.2 to 0.7 s at 320x240 on a loaded
// machine). One that has had no CPU time and taken no input for this long
// is stuck (stopped, or waiting on a hung disk) and is killed...
constexpr int kStallMillis = 500;
// ...and one still busy after this long is killed too.
constexpr int kInterruptCapMillis = ofVideoWriter::kInterruptLimitMillis;
// abort(): SIGTERM, then SIGKILL when ffmpeg has not ended after this.
constexpr int kKillGraceMillis = 100;
// A killed process may be inside a system call that does not end (a hung
// disk); it is left to end by itself rather than waited for.
constexpr int kReapMillis = 1000;
// An encoder that stopped reading is given this long to exit by itself.
constexpr int kExitMillis = 1000;
// A GIF's delay field is 16 bits of hundredths.
constexpr long long kMaxGifDelay = 65535;

long long nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepMillis(int ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Searched here rather than by exec, so that a missing program is reported
// before anything starts.
std::string findOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

// ffmpeg reads a name with a colon before any slash ("pipe:", "md5:") as a
// protocol; behind "file:" every name is a file.
std::string asFile(const std::string& path) {
    return "file:" + path;
}

// Hundredths of a second from the first frame to the start of frame k,
// rounded down: the delays of the first k frames then add up to k frames'
// length to the hundredth (at 30 fps: 3, 3, 4, 3, 3, 4, ...).
long long gifStart(long long k, long long fpsNum, long long fpsDen) {
    return static_cast<long long>(static_cast<__int128>(k) * 100 * fpsDen / fpsNum);
}

// Forks and execs `args` with the given descriptors as its stdin, stdout and
// stderr, in a process group of its own: an interrupt at the terminal reaches
// the render, which decides what becomes of the child. An exec that fails is
// reported back through a close-on-exec pipe, so a program that cannot run
// fails here rather than at the first write. Returns -1 with *error on failure.
pid_t spawn(std::vector<std::string>& args, int in, int out, int err, std::string* error) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::strerror(errno);
        ::close(status[0]);
        ::close(status[1]);
        return -1;
    }
    if (pid == 0) {
        setpgid(0, 0);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        signal(SIGPIPE, SIG_DFL);
        execv(argv[0], argv.data());
        const int e = errno;
        (void)!write(status[1], &e, sizeof(e));
        _exit(127);
    }
    ::close(status[1]);
    int e = 0;
    ssize_t n = 0;
    while ((n = read(status[0], &e, sizeof(e))) < 0 && errno == EINTR) {
    }
    ::close(status[0]);
    if (n == static_cast<ssize_t>(sizeof(e))) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        *error = std::strerror(e);
        return -1;
    }
    return pid;
}

// True once `pid` has ended and been reaped (or is not ours to reap), within
// `ms` milliseconds.
bool reapWithin(pid_t pid, int ms, int* status) {
    const long long until = nowMillis() + ms;
    for (;;) {
        const pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (nowMillis() >= until) return false;
        sleepMillis(5);
    }
}

// Ends a child whatever it is doing: asked first, killed after a short grace.
void stopChild(pid_t pid) {
    int status = 0;
    kill(pid, SIGTERM);
    if (reapWithin(pid, kKillGraceMillis, &status)) return;
    kill(pid, SIGKILL);
    reapWithin(pid, kReapMillis, &status);
}

// The CPU time a process has had, in clock ticks, or -1 when it is gone.
// Read with plain system calls: this runs while frames are written.
long long cpuTicks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%d/stat", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[1024];
    const ssize_t n = read(fd, text, sizeof(text) - 1);
    ::close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    // The command name (field 2) may hold spaces; the fields after it do not.
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return -1;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int field = 2; field < 14 && p != nullptr; field++) p = std::strchr(p + 1, ' ');
    if (p == nullptr) return -1;
    char* end = nullptr;
    const long long user = std::strtoll(p + 1, &end, 10);
    const long long system = std::strtoll(end, nullptr, 10);
    return user + system;
}

// A file read front to back through a buffer.
class ByteReader {
public:
    explicit ByteReader(int fd) : fd(fd) {}
    // The next byte, or -1 at the end of the file.
    int get() {
        if (pos == len && !fill()) return -1;
        return buf[pos++];
    }
    bool skip(long long n) {
        while (n > 0) {
            if (pos == len && !fill()) return false;
            const long long step = std::min(n, static_cast<long long>(len - pos));
            pos += static_cast<std::size_t>(step);
            n -= step;
        }
        return true;
    }
    // The file offset of the next byte.
    long long offset() const { return base + static_cast<long long>(pos); }

private:
    bool fill() {
        base += static_cast<long long>(len);
        pos = 0;
        len = 0;
        ssize_t n = 0;
        while ((n = read(fd, buf, sizeof(buf))) < 0 && errno == EINTR) {
        }
        if (n <= 0) return false;
        len = static_cast<std::size_t>(n);
        return true;
    }

    int fd;
    unsigned char buf[1 << 16];
    std::size_t len = 0;
    std::size_t pos = 0;
    long long base = 0;
};

// Skips a chain of GIF data sub-blocks whose first size byte is `size`.
bool skipSubBlocks(ByteReader& in, int size) {
    while (size > 0) {
        if (!in.skip(size)) return false;
        size = in.get();
    }
    return size == 0;
}

}  // namespace

std::string ofFindFfmpeg() {
    return findOnPath("ffmpeg");
}

ofVideoWriter::~ofVideoWriter() {
    abort();
}

bool ofVideoWriter::open(const std::string& path, int width, int height, long long fpsNum, long long fpsDen,
                         const std::vector<std::string>& outputArguments, ofVideoContainer fileContainer,
                         std::string* error) {
    container = fileContainer;
    if (fpsNum <= 0 || fpsDen <= 0) {
        if (error) *error = "cannot write " + path + ": the frame rate must be above 0";
        return false;
    }
    if (container == OF_VIDEO_CONTAINER_GIF && fpsNum > OF_GIF_MAX_FPS * fpsDen) {
        if (error) {
            *error = "cannot write " + path + ": a GIF plays at most " + std::to_string(OF_GIF_MAX_FPS) +
                     " frames a second (its delays are whole hundredths)";
        }
        return false;
    }
    if (container == OF_VIDEO_CONTAINER_GIF && 100 * fpsDen > kMaxGifDelay * fpsNum) {
        if (error) *error = "cannot write " + path + ": a GIF's frame lasts at most 655.35 s";
        return false;
    }
    const std::string program = ofFindFfmpeg();
    if (program.empty()) {
        if (error) *error = "ffmpeg not found on PATH: install the Debian package ffmpeg";
        return false;
    }
    finalPath = path;
    tempPath = ofTempPathFor(path);
    tracked.track(tempPath);
    frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    frames = 0;
    rateNum = fpsNum;
    rateDen = fpsDen;
    interruptSeenAt = -1;
    gaveUp = false;

    // A temporary probe of the folder, so that a missing or read-only folder
    // is named as such rather than through ffmpeg's words.
    const int probe = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (probe < 0) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        tempPath.clear();
        tracked.forget();
        return false;
    }
    ::close(probe);

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string rate = std::to_string(fpsNum) + "/" + std::to_string(fpsDen);
    std::vector<std::string> args = {
        program, "-hide_banner", "-nostats", "-loglevel",  "error", "-f", "rawvideo", "-pixel_format",
        "rgba",  "-video_size",  size,       "-framerate", rate,    "-i", "pipe:0",   "-an"};
    args.insert(args.end(), outputArguments.begin(), outputArguments.end());
    args.push_back("-y");
    args.push_back(asFile(tempPath));

    // Appended to, so that the log can be emptied for ffprobe's words.
    char logTemplate[] = "/tmp/rings-ffmpeg-XXXXXX";
    logFd = mkostemp(logTemplate, O_CLOEXEC | O_APPEND);
    if (logFd >= 0) unlink(logTemplate);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        abort();
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    std::string why;
    const pid_t pid = spawn(args, fds[0], devNull, logFd >= 0 ? logFd : devNull, &why);
    ::close(fds[0]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        if (error) *error = "cannot run " + program + ": " + why;
        ::close(fds[1]);
        abort();
        return false;
    }
    pipeFd = fds[1];
    child = pid;
    tracked.setWriter(pid);
    // Writes wait in poll, where the interrupt flag is seen.
    fcntl(pipeFd, F_SETFL, fcntl(pipeFd, F_GETFL) | O_NONBLOCK);
    // A dead encoder shows as EPIPE on the write, not as a signal.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

bool ofVideoWriter::interruptExpired(pid_t watched) {
    if (interruptFlag == nullptr || *interruptFlag == 0) return false;
    const long long now = nowMillis();
    const long long ticks = cpuTicks(watched);
    if (interruptSeenAt < 0 || watched != watchedPid || ticks != watchedTicks) {
        if (interruptSeenAt < 0) interruptSeenAt = now;
        watchedPid = watched;
        watchedTicks = ticks;
        lastProgressAt = now;
    }
    if (now - lastProgressAt < kStallMillis && now - interruptSeenAt < kInterruptCapMillis) return false;
    gaveUp = true;
    return true;
}

bool ofVideoWriter::writeFrame(const unsigned char* rgba, std::string* error) {
    if (pipeFd < 0) {
        if (error) *error = "cannot write " + finalPath + ": the encoder is not running";
        return false;
    }
    const unsigned char* p = rgba;
    std::size_t left = frameBytes;
    while (left > 0) {
        const ssize_t n = write(pipeFd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
            if (interruptSeenAt >= 0) lastProgressAt = nowMillis();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (interruptExpired(child)) {
                abort();
                if (error)
                    *error = "interrupted: ffmpeg took no frame for half a second writing " + finalPath +
                             ", nothing written";
                return false;
            }
            struct pollfd out = {pipeFd, POLLOUT, 0};
            poll(&out, 1, interruptFlag != nullptr ? kPollMillis : -1);
            continue;
        }
        const std::string why = reapAndDescribe();
        if (error) *error = "ffmpeg stopped while writing " + finalPath + why;
        abort();
        return false;
    }
    frames++;
    return true;
}

bool ofVideoWriter::waitForExit(pid_t pid, int* status) {
    for (;;) {
        const pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {
            // Not ours to wait for any more: its end is unknown.
            *status = -1;
            return true;
        }
        if (interruptExpired(pid)) return false;
        sleepMillis(5);
    }
}

bool ofVideoWriter::close(std::string* error) {
    if (child < 0) {
        if (error) *error = "cannot write " + finalPath + ": the encoder is not running";
        return false;
    }
    ::close(pipeFd);
    pipeFd = -1;
    int status = 0;
    if (!waitForExit(child, &status)) {
        if (error) *error = "interrupted: ffmpeg did not finish " + finalPath + " in time, nothing written";
        abort();
        return false;
    }
    child = -1;
    tracked.setWriter(0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) {
            std::string why = firstEncoderLine();
            if (why.empty() && status == -1) why = "ffmpeg's end was not seen";
            if (why.empty() && WIFSIGNALED(status))
                why = "ffmpeg was killed by signal " + std::to_string(WTERMSIG(status));
            if (why.empty()) why = "ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
            *error = "ffmpeg failed writing " + finalPath + ": " + why;
        }
        abort();
        return false;
    }
    // ffmpeg exits with 0 when the end of the file (an MP4's index, a GIF's
    // last frames) could not be written, and says so only in its log.
    const std::string logged = firstEncoderLine();
    if (!logged.empty()) {
        if (error) *error = "ffmpeg failed writing " + finalPath + ": " + logged;
        abort();
        return false;
    }
    std::string why;
    if (!checkOutput(&why)) {
        if (error) {
            *error = gaveUp ? "interrupted: " + finalPath + " was not checked in time, nothing written"
                            : "ffmpeg wrote a broken " + finalPath + ": " + why;
        }
        abort();
        return false;
    }
    if (std::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
        if (error) *error = "cannot rename to " + finalPath + ": " + std::strerror(errno);
        abort();
        return false;
    }
    tempPath.clear();
    tracked.forget();
    if (logFd >= 0) ::close(logFd);
    logFd = -1;
    return true;
}

void ofVideoWriter::abort() {
    if (pipeFd >= 0) ::close(pipeFd);
    pipeFd = -1;
    if (child > 0) stopChild(child);
    child = -1;
    tracked.setWriter(0);
    if (!tempPath.empty()) unlink(tempPath.c_str());
    tempPath.clear();
    tracked.forget();
    if (logFd >= 0) ::close(logFd);
    logFd = -1;
}

bool ofVideoWriter::checkOutput(std::string* why) {
    struct stat st;
    if (stat(tempPath.c_str(), &st) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    if (st.st_size == 0) {
        *why = "the file is empty";
        return false;
    }
    switch (container) {
        case OF_VIDEO_CONTAINER_MP4: return checkMp4(why);
        case OF_VIDEO_CONTAINER_GIF: return checkGif(why);
        case OF_VIDEO_CONTAINER_OTHER: break;
    }
    return true;  // ffmpeg's clean log and a file that is not empty
}

// The top-level boxes must tile the file exactly, and the index (moov) and
// the frames (mdat) must be there; ffprobe, when installed, counts the frames.
bool ofVideoWriter::checkMp4(std::string* why) {
    const int fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        *why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    const long long size = st.st_size;
    long long at = 0;
    bool moov = false;
    bool mdat = false;
    while (at < size) {
        unsigned char h[16];
        if (size - at < 8 || pread(fd, h, 8, at) != 8) {
            *why = "it ends inside a box header at byte " + std::to_string(at);
            ::close(fd);
            return false;
        }
        long long length = (static_cast<long long>(h[0]) << 24) | (h[1] << 16) | (h[2] << 8) | h[3];
        const std::string type(reinterpret_cast<const char*>(h) + 4, 4);
        if (length == 1) {
            if (size - at < 16 || pread(fd, h + 8, 8, at + 8) != 8) {
                *why = "it ends inside the header of its '" + type + "' box";
                ::close(fd);
                return false;
            }
            length = 0;
            for (int i = 8; i < 16; i++) length = (length << 8) | h[i];
        } else if (length == 0) {
            length = size - at;
        }
        if (length < 8 || length > size - at) {
            *why = "it ends inside its '" + type + "' box";
            ::close(fd);
            return false;
        }
        moov = moov || type == "moov";
        mdat = mdat || type == "mdat";
        at += length;
    }
    ::close(fd);
    if (!moov || !mdat) {
        *why = std::string("it has no '") + (moov ? "mdat" : "moov") + "' box";
        return false;
    }
    const std::string ffprobe = findOnPath("ffprobe");
    if (ffprobe.empty()) return true;
    long long packets = 0;
    if (!countPacketsWithFfprobe(ffprobe, &packets, why)) return false;
    if (packets != frames) {
        *why = "it holds " + std::to_string(packets) + " of the " + std::to_string(frames) + " frames written";
        return false;
    }
    return true;
}

bool ofVideoWriter::countPacketsWithFfprobe(const std::string& ffprobe, long long* packets, std::string* why) {
    if (logFd >= 0 && ftruncate(logFd, 0) != 0) {
        *why = std::string("cannot reuse the encoder's log: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = {ffprobe,         "-v",
                                     "error",         "-select_streams",
                                     "v:0",           "-count_packets",
                                     "-show_entries", "stream=nb_read_packets",
                                     "-of",           "csv=p=0",
                                     asFile(tempPath)};
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        *why = std::string("cannot run ffprobe: ") + std::strerror(errno);
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    std::string failure;
    const pid_t pid = spawn(args, devNull, out[1], logFd >= 0 ? logFd : devNull, &failure);
    ::close(out[1]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        ::close(out[0]);
        *why = "cannot run " + ffprobe + ": " + failure;
        return false;
    }
    char text[64];
    std::size_t got = 0;
    bool ended = false;
    while (!ended) {
        if (interruptExpired(pid)) break;
        struct pollfd in = {out[0], POLLIN, 0};
        if (poll(&in, 1, kPollMillis) <= 0) continue;
        char chunk[256];
        const ssize_t n = read(out[0], chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
            break;
        }
        for (ssize_t i = 0; i < n && got + 1 < sizeof(text); i++) text[got++] = chunk[i];
    }
    ::close(out[0]);
    int status = 0;
    if (!ended || !waitForExit(pid, &status)) {
        stopChild(pid);
        *why = "interrupted while ffprobe read it";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string line = firstEncoderLine();
        *why = "ffprobe cannot read it" + (line.empty() ? std::string() : ": " + line);
        return false;
    }
    text[got] = '\0';
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || (*end != '\n' && *end != '\0')) {
        *why = "ffprobe finds no frames in it";
        return false;
    }
    *packets = n;
    return true;
}

// Walks the GIF's blocks to its trailer, counts its frames and sets each
// frame's delay so that the delays add up to the clip's length (ffmpeg
// rounds each one to the nearest hundredth and repeats the one before last
// for the last).
bool ofVideoWriter::checkGif(std::string* why) {
    const int fd = ::open(tempPath.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        *why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ByteReader in(fd);
    const std::string truncated = "it ends before its trailer";
    unsigned char head[13];
    for (unsigned char& b : head) {
        const int c = in.get();
        if (c < 0) {
            *why = "it ends inside its header";
            ::close(fd);
            return false;
        }
        b = static_cast<unsigned char>(c);
    }
    if (std::memcmp(head, "GIF89a", 6) != 0) {
        *why = "it does not start as a GIF";
        ::close(fd);
        return false;
    }
    if ((head[10] & 0x80) != 0 && !in.skip(3LL << ((head[10] & 7) + 1))) {
        *why = truncated;
        ::close(fd);
        return false;
    }
    long long images = 0;
    long long delayAt = -1;  // the delay field of the control block before the next image
    for (;;) {
        const int block = in.get();
        if (block == 0x3B) break;
        bool whole = block >= 0;
        if (block == 0x21) {
            const int label = in.get();
            int size = in.get();
            if (label == 0xF9 && size == 4) {
                whole = in.get() >= 0;
                delayAt = in.offset();
                whole = whole && in.skip(3);
                size = in.get();
            }
            whole = whole && label >= 0 && skipSubBlocks(in, size);
        } else if (block == 0x2C) {
            unsigned char d[9];
            for (unsigned char& b : d) {
                const int c = in.get();
                whole = whole && c >= 0;
                b = static_cast<unsigned char>(c);
            }
            if (whole && (d[8] & 0x80) != 0) whole = in.skip(3LL << ((d[8] & 7) + 1));
            whole = whole && in.get() >= 0 && skipSubBlocks(in, in.get());
            if (whole) {
                if (delayAt < 0) {
                    *why = "frame " + std::to_string(images) + " has no delay";
                    ::close(fd);
                    return false;
                }
                const long long delay = gifStart(images + 1, rateNum, rateDen) - gifStart(images, rateNum, rateDen);
                const unsigned char field[2] = {static_cast<unsigned char>(delay & 0xff),
                                                static_cast<unsigned char>(delay >> 8)};
                if (pwrite(fd, field, 2, delayAt) != 2) {
                    *why = std::string("cannot set its frame delays: ") + std::strerror(errno);
                    ::close(fd);
                    return false;
                }
                images++;
                delayAt = -1;
            }
        } else if (block >= 0) {
            *why = "it holds an unknown block at byte " + std::to_string(in.offset() - 1);
            ::close(fd);
            return false;
        }
        if (!whole) {
            *why = truncated;
            ::close(fd);
            return false;
        }
    }
    const long long end = in.offset();
    ::close(fd);
    if (end != st.st_size) {
        *why = "it goes on after its trailer";
        return false;
    }
    if (images != frames) {
        *why = "it holds " + std::to_string(images) + " of the " + std::to_string(frames) + " frames written";
        return false;
    }
    return true;
}

std::string ofVideoWriter::firstEncoderLine() {
    if (logFd < 0) return std::string();
    // ffmpeg names the cause first and its consequences after.
    char buf[4096];
    const ssize_t n = pread(logFd, buf, sizeof(buf) - 1, 0);
    if (n <= 0) return std::string();
    std::string text(buf, static_cast<std::size_t>(n));
    const std::size_t start = text.find_first_not_of("\r\n ");
    if (start == std::string::npos) return std::string();
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::string ofVideoWriter::reapAndDescribe() {
    if (pipeFd >= 0) ::close(pipeFd);
    pipeFd = -1;
    int status = 0;
    bool ended = true;
    if (child > 0 && !reapWithin(child, kExitMillis, &status)) {
        // It closed its input but goes on: not waited for any longer.
        stopChild(child);
        ended = false;
    }
    child = -1;
    tracked.setWriter(0);
    const std::string line = firstEncoderLine();
    if (!line.empty()) return ": " + line;
    if (!ended) return ": ffmpeg stopped reading its input and did not exit";
    if (WIFSIGNALED(status)) return ": ffmpeg was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return ": ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
    return std::string();
}
