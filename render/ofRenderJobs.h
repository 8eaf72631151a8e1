// The processes of a split render: forking the jobs (each dies with its
// parent), the pipes from them, passing an interrupt on, and waiting for
// them with the cause of every end. Processes only: nothing here knows what
// a job renders. Touches signal dispositions, child processes and pipes.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

// SIGINT and SIGTERM set the interrupt flag (and reach every job); SIGPIPE is
// ignored, so a closed pipe is a write error.
void ofRenderInstallInterrupts();
// Set by the handler; waits elsewhere look at it between timeouts.
const volatile sig_atomic_t* ofRenderInterruptFlag();
bool ofRenderInterrupted();

// How one job ended.
struct ofJobEnd {
    int job = -1;
    bool signaled = false;  // killed by signal `code`, or exited with status `code`
    int code = 0;
};
// "was killed by signal 9 (Killed)", "exited with status 3", "was stopped on
// its own (status 130)" (interrupted while this process was not).
std::string ofDescribeJobEnd(const ofJobEnd& end);

class ofRenderJobs {
public:
    // One pipe per job, its write end for the job alone; call before spawn.
    bool makePipes(int jobs, std::string* error);
    int readFd(int job) const { return readFds[static_cast<std::size_t>(job)]; }
    int writeFd(int job) const { return writeFds[static_cast<std::size_t>(job)]; }

    // Forks job `job`. In the parent returns true with *isChild false; in the
    // child true with *isChild true, after it is set to die with its parent
    // and has closed the other jobs' pipes. False, with one line in *error,
    // when no process could be started (the jobs already started are stopped).
    bool spawn(int job, bool* isChild, std::string* error);
    // The parent's read ends are its own to close once the jobs run.
    void closeWriteEnds();

    // SIGTERM to every job still running.
    void stopAll();

    struct Outcome {
        bool interrupted = false;    // some job ended with 130 after this process's interrupt
        ofJobEnd failure;            // the first job that failed otherwise (job -1: none)
        std::vector<ofJobEnd> ends;  // every job's, by job
    };
    // Waits for every job; the first failure stops the others.
    Outcome waitAll();

private:
    std::vector<pid_t> pids;
    std::vector<bool> reaped;
    std::vector<int> readFds;
    std::vector<int> writeFds;
};
