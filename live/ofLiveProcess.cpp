// Child processes for the live host: posix_spawnp into a new process group
// with stdout and stderr on one pipe, read to the end (or to a cancel), then
// waited for.
#include "live/ofLiveProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How often a read looks for a cancel.
constexpr int kCancelPollMillis = 50;

}  // namespace

void ofLiveCancel::cancel() {
    requested.store(true);
    const pid_t group = running.load();
    if (group > 0) kill(-group, SIGKILL);
}

void ofLiveCancel::setGroup(pid_t group) {
    running.store(group);
    // A cancel that came before the group was known: its kill is done here.
    if (group > 0 && requested.load()) kill(-group, SIGKILL);
}

ofLiveProcessResult ofLiveRunProcess(const std::vector<std::string>& argv, ofLiveCancel* cancel) {
    ofLiveProcessResult result;
    int fds[2];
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
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    static char cLocale[] = "LC_ALL=C";
    for (char** e = environ; *e != nullptr; e++) {
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.push_back(*e);
    }
    env.push_back(cLocale);
    env.push_back(nullptr);
    // A group of its own: the build's compilers are then ended with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        result.output = "cannot run " + argv[0] + ": " + std::strerror(err);
        return result;
    }
    if (cancel != nullptr) cancel->setGroup(pid);
    char buf[4096];
    for (;;) {
        if (cancel != nullptr) {
            if (cancel->cancelled()) {
                result.cancelled = true;
                break;
            }
            pollfd p{fds[0], POLLIN, 0};
            const int ready = poll(&p, 1, kCancelPollMillis);
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        }
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n > 0) {
            result.output.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    // A cancel's kill often ends the output before the loop sees the flag.
    if (cancel != nullptr && cancel->cancelled()) result.cancelled = true;
    // The group is ended when cancelled, so this wait is short.
    if (result.cancelled) kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (cancel != nullptr) cancel->setGroup(0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
