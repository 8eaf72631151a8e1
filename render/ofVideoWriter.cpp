// ffmpeg as a child process: fork and exec with an argument vector, raw RGBA on
// its stdin, its messages in an unlinked log read back on failure. Touches the
// output path, its temporary, one child process and SIGPIPE's disposition.
#include "render/ofVideoWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "utils/ofAtomicFile.h"

// Searched here rather than by exec, so that a missing program is reported
// before anything starts.
std::string ofFindFfmpeg() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/ffmpeg";
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

ofVideoWriter::~ofVideoWriter() {
    abort();
}

bool ofVideoWriter::open(const std::string& path, int width, int height, long long fpsNum, long long fpsDen,
                         const std::vector<std::string>& outputArguments, std::string* error) {
    const std::string program = ofFindFfmpeg();
    if (program.empty()) {
        if (error) *error = "ffmpeg not found on PATH: install the Debian package ffmpeg";
        return false;
    }
    finalPath = path;
    tempPath = ofTempPathFor(path);
    frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    frames = 0;

    // A temporary probe of the folder, so that a missing or read-only folder
    // is named as such rather than through ffmpeg's words.
    const int probe = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (probe < 0) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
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
    args.push_back(tempPath);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    char logTemplate[] = "/tmp/rings-ffmpeg-XXXXXX";
    logFd = mkostemp(logTemplate, O_CLOEXEC);
    if (logFd >= 0) unlink(logTemplate);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (error) *error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        abort();
        return false;
    }
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        if (devNull >= 0) ::close(devNull);
        abort();
        return false;
    }
    if (pid == 0) {
        // Its own process group: an interrupt at the terminal reaches the
        // render, which then finishes the file through ffmpeg in order.
        setpgid(0, 0);
        dup2(fds[0], 0);
        if (devNull >= 0) dup2(devNull, 1);
        dup2(logFd >= 0 ? logFd : devNull, 2);
        signal(SIGPIPE, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(fds[0]);
    if (devNull >= 0) ::close(devNull);
    pipeFd = fds[1];
    child = pid;
    // A dead encoder shows as EPIPE on the write, not as a signal.
    signal(SIGPIPE, SIG_IGN);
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
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = reapAndDescribe();
            if (error) *error = "ffmpeg stopped while writing " + finalPath + why;
            abort();
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    frames++;
    return true;
}

bool ofVideoWriter::close(std::string* error) {
    if (child < 0) {
        if (error) *error = "cannot write " + finalPath + ": the encoder is not running";
        return false;
    }
    ::close(pipeFd);
    pipeFd = -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) {
            std::string why = firstEncoderLine();
            if (why.empty() && WIFSIGNALED(status))
                why = "ffmpeg was killed by signal " + std::to_string(WTERMSIG(status));
            if (why.empty()) why = "ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
            *error = "ffmpeg failed writing " + finalPath + ": " + why;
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
    if (logFd >= 0) ::close(logFd);
    logFd = -1;
    return true;
}

void ofVideoWriter::abort() {
    if (pipeFd >= 0) ::close(pipeFd);
    pipeFd = -1;
    if (child > 0) {
        kill(child, SIGKILL);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child = -1;
    if (!tempPath.empty()) unlink(tempPath.c_str());
    tempPath.clear();
    if (logFd >= 0) ::close(logFd);
    logFd = -1;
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
    if (child > 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    child = -1;
    const std::string line = firstEncoderLine();
    if (!line.empty()) return ": " + line;
    if (WIFSIGNALED(status)) return ": ffmpeg was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return ": ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
    return std::string();
}
