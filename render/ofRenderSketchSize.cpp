// The sketch-size probe: a window whose setupOpenGL writes the size to a pipe
// and ends the child, forked in front of the sketch's main. Touches one child
// process, one pipe and the child's descriptors 0 to 2.
#include "render/ofRenderSketchSize.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/ofAppBaseWindow.h"
#include "app/ofAppRunner.h"

namespace {

class SizeProbeWindow : public ofAppBaseWindow {
public:
    explicit SizeProbeWindow(int writeFd) : fd(writeFd) {}
    void setupOpenGL(int w, int h, int /*screenMode*/) override {
        const int size[2] = {w, h};
        (void)!write(fd, size, sizeof(size));
        _exit(0);
    }

private:
    int fd;
};

}  // namespace

bool ofRenderAskSketchSize(int (*sketchMain)(int, char**), int argc, char** argv, int* width, int* height,
                           std::string* error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("cannot ask the sketch its size: ") + std::strerror(errno);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot ask the sketch its size: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        // What main prints before its window shows in the real run alone.
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            for (int fd = 0; fd <= 2; fd++) dup2(devNull, fd);
        }
        static SizeProbeWindow window(fds[1]);
        ofSetWindowOverride(&window);
        sketchMain(argc, argv);
        _exit(3);  // main returned without a window
    }
    close(fds[1]);
    int size[2] = {0, 0};
    std::size_t got = 0;
    while (got < sizeof(size)) {
        const ssize_t n = read(fds[0], reinterpret_cast<char*>(size) + got, sizeof(size) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    // The child ends at the size, or ran main to its end (or into exit()):
    // it is not left running either way.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got < sizeof(size)) return false;
    *width = size[0];
    *height = size[1];
    return true;
}
