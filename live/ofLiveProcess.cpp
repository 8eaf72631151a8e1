// Child processes for the live host: posix_spawnp with stdout and stderr on
// one pipe, read to the end, then waited for.
#include "live/ofLiveProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Blocks the caller until the output pipe closes and the child ends. When the pipe or the spawn
// fails, status keeps its initial value and output holds the reason.
ofLiveProcessResult ofLiveRunProcess(const std::vector<std::string>& argv) {
    ofLiveProcessResult result;
    int fds[2];
    // Close-on-exec drops both pipe ends in the child at exec; the dup2 copies on stdout and
    // stderr don't inherit the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.output = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, and argv needs at least the program name.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    static char cLocale[] = "LC_ALL=C";
    for (char** e = environ; *e != nullptr; e++) {
        // An inherited LC_ALL is left out so that the C locale added below is the only one.
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.push_back(*e);
    }
    env.push_back(cLocale);
    env.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this write end stayed open, the read loop would never see end of file.
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        result.output = "cannot run " + argv[0] + ": " + std::strerror(err);
        return result;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n > 0) {
            result.output.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    // Waiting before the pipe is drained could hang on a child blocked writing to a full pipe.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives 3; death by signal 11 gives 128 + 11 = 139.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
