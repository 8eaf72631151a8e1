// Job processes: fork with PR_SET_PDEATHSIG, the interrupt handler that
// passes SIGTERM on, waitpid over the jobs alone (an encoder is a child too,
// waited for by its writer). Touches signals, processes and pipes.
#include "render/ofRenderJobs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "utils/ofTempFiles.h"

namespace {

volatile sig_atomic_t interrupted = 0;
// The jobs to pass an interrupt on to, readable from the handler.
constexpr int kMaxJobs = 4096;
pid_t jobPids[kMaxJobs];
volatile sig_atomic_t jobCount = 0;
// A job leaves its hard exit to its parent: Ctrl-C reaches it from the
// terminal and again through the parent, which is one interrupt, not two.
volatile sig_atomic_t isJob = 0;

// The first interrupt lets the frame in hand finish and the outputs end
// well; a second ends the process at once, its temporaries (and the jobs',
// once they are killed) removed, so nothing that looks complete is left.
void onInterrupt(int) {
    if (interrupted != 0 && isJob == 0) {
        for (int i = 0; i < jobCount; i++) {
            if (jobPids[i] > 0) kill(jobPids[i], SIGKILL);
        }
        ofRemoveTempFilesOf(getpid());
        for (int i = 0; i < jobCount; i++) ofRemoveTempFilesOf(jobPids[i]);
        _exit(130);
    }
    interrupted = 1;
    for (int i = 0; i < jobCount; i++) {
        if (jobPids[i] > 0) kill(jobPids[i], SIGTERM);
    }
}

}  // namespace

void ofRenderInstallInterrupts() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR, so a long
    // wait learns of the interrupt by looking at the flag.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

const volatile sig_atomic_t* ofRenderInterruptFlag() {
    return &interrupted;
}

bool ofRenderInterrupted() {
    return interrupted != 0;
}

std::string ofDescribeJobEnd(const ofJobEnd& end) {
    if (end.signaled) {
        const char* name = strsignal(end.code);
        return "was killed by signal " + std::to_string(end.code) +
               (name != nullptr ? " (" + std::string(name) + ")" : "");
    }
    if (end.code == 130) return "was stopped on its own (status 130)";
    return "exited with status " + std::to_string(end.code);
}

bool ofRenderJobs::makePipes(int jobs, std::string* error) {
    for (int i = 0; i < jobs; i++) {
        int fds[2];
        // Close-on-exec keeps a program started by exec from holding a write end open, which would
        // hide the end of file from the reader.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            *error = std::string("cannot connect the jobs: ") + std::strerror(errno);
            return false;
        }
        readFds.push_back(fds[0]);
        writeFds.push_back(fds[1]);
    }
    return true;
}

bool ofRenderJobs::spawn(int job, bool* isChild, std::string* error) {
    *isChild = false;
    if (static_cast<int>(pids.size()) >= kMaxJobs) {
        *error = "cannot start more than " + std::to_string(kMaxJobs) + " jobs";
        return false;
    }
    // Before the first fork: the jobs' temporaries are then the parent's to
    // see. (A single process makes the table at its first file.)
    ofShareTempFiles();
    // An interrupt between the fork and the job's place in the list would
    // reach neither: it waits until the job is listed (in the parent) or
    // knows it is a job (in the child, where none is pending yet).
    sigset_t interrupts;
    sigset_t before;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigprocmask(SIG_BLOCK, &interrupts, &before);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        *error = std::string("cannot start a job: ") + std::strerror(errno);
        stopAll();
        waitAll();
        return false;
    }
    if (pid == 0) {
        jobCount = 0;
        isJob = 1;
        sigprocmask(SIG_SETMASK, &before, nullptr);
        // SIGTERM, not SIGKILL: the job then ends as on an interrupt and
        // removes its temporaries. The parent may have died before the call.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        for (std::size_t j = 0; j < readFds.size(); j++) {
            close(readFds[j]);
            readFds[j] = -1;
            if (static_cast<int>(j) != job) {
                close(writeFds[j]);
                writeFds[j] = -1;
            }
        }
        pids.clear();
        reaped.clear();
        *isChild = true;
        return true;
    }
    pids.push_back(pid);
    reaped.push_back(false);
    jobPids[jobCount] = pid;
    jobCount = jobCount + 1;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return true;
}

// Call after the last spawn, since later children would inherit -1. Until then the parent's own
// copies hold off end of file.
void ofRenderJobs::closeWriteEnds() {
    for (int& fd : writeFds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void ofRenderJobs::stopAll() {
    for (std::size_t i = 0; i < pids.size(); i++) {
        // A reaped pid may already belong to an unrelated process.
        if (!reaped[i]) kill(pids[i], SIGTERM);
    }
}

ofRenderJobs::Outcome ofRenderJobs::waitAll() {
    Outcome outcome;
    outcome.ends.resize(pids.size());
    std::size_t left = 0;
    for (bool r : reaped) left += r ? 0 : 1;
    while (left > 0) {
        bool any = false;
        for (std::size_t i = 0; i < pids.size(); i++) {
            if (reaped[i]) continue;
            int status = 0;
            const pid_t pid = waitpid(pids[i], &status, WNOHANG);
            if (pid == 0 || (pid < 0 && errno == EINTR)) continue;
            reaped[i] = true;
            left--;
            any = true;
            // A job killed outright cannot remove what it was writing.
            if (pid > 0) ofRemoveTempFilesOf(pid);
            // Its pid may be another process's from now on.
            for (int j = 0; j < jobCount; j++) {
                if (jobPids[j] == pids[i]) jobPids[j] = -1;
            }
            ofJobEnd end;
            end.job = static_cast<int>(i);
            if (pid < 0) {
                end.code = 1;
            } else if (WIFSIGNALED(status)) {
                end.signaled = true;
                end.code = WTERMSIG(status);
            } else {
                end.code = WEXITSTATUS(status);
            }
            outcome.ends[i] = end;
            if (!end.signaled && end.code == 0) continue;
            // 130 is the end of the interrupt this process passed on; a job
            // stopped on its own leaves the run without its frames.
            if (!end.signaled && end.code == 130 && interrupted != 0) {
                outcome.interrupted = true;
                continue;
            }
            if (outcome.failure.job < 0) {
                outcome.failure = end;
                // One part failed: the others stop too.
                stopAll();
            }
        }
        if (!any) usleep(20000);
    }
    return outcome;
}
