// What the parent of a split run learns from its jobs, with real forked
// processes: every job's own failure line, whichever failed first, and the
// temporaries of a job killed outright, removed by the parent, and an
// interrupt that lands just after a fork (fork is wrapped to raise it there).
// Touches a temporary folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/ofRenderJobs.h"
#include "render/ofRenderReport.h"
#include "utils/ofTempFiles.h"

// Set, the wrapped fork interrupts the parent the moment the child exists,
// before the job is listed: the widest the window can be.
volatile sig_atomic_t interruptAfterFork = 0;

extern "C" pid_t __real_fork();
extern "C" pid_t __wrap_fork() {
    const pid_t pid = __real_fork();
    if (pid > 0 && interruptAfterFork != 0) raise(SIGINT);
    return pid;
}

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

TEST(RenderJobs, EveryJobKeepsItsOwnFailureLine) {
    ASSERT_TRUE(ofRenderShareFailures(2));
    ofRenderJobs jobs;
    std::string error;
    // Job 2 fails first, then job 1: the parent names job 1 when its frames
    // stopped first, and must then have job 1's line.
    for (int job : {1, 0}) {
        bool isChild = false;
        ASSERT_TRUE(jobs.spawn(job, &isChild, &error)) << error;
        if (isChild) {
            ofRenderBecomeJob(job, "job " + std::to_string(job + 1) + ": ");
            ofRenderFail("failed of its own");
            ofRenderFail("a second line, not kept");
            _exit(1);
        }
        // One at a time, so that the order is known.
        for (int tries = 0; ofRenderJobFailure(job).empty() && tries < 500; tries++) usleep(10000);
    }
    const ofRenderJobs::Outcome outcome = jobs.waitAll();
    EXPECT_EQ(outcome.failure.code, 1);
    EXPECT_EQ(ofRenderJobFailure(0), "job 1: failed of its own");
    EXPECT_EQ(ofRenderJobFailure(1), "job 2: failed of its own");
    EXPECT_EQ(ofRenderJobFailureOwner(), 1);
}

TEST(RenderJobs, TheParentRemovesWhatAKilledJobWasWriting) {
    ASSERT_TRUE(ofShareTempFiles());
    char folder[] = "/tmp/render-jobs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string writing = dir + "/.a.png.1.tmp";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    ofRenderJobs jobs;
    std::string error;
    bool isChild = false;
    ASSERT_TRUE(jobs.spawn(0, &isChild, &error)) << error;
    if (isChild) {
        // Killed while it writes: its own clean-up never runs.
        static ofTrackedTemp a;
        a.track(writing);
        std::fclose(std::fopen(writing.c_str(), "w"));
        const pid_t self = getpid();
        (void)!write(ready[1], &self, sizeof(self));
        for (;;) pause();
    }
    pid_t job = 0;
    ASSERT_EQ(read(ready[0], &job, sizeof(job)), static_cast<ssize_t>(sizeof(job)));
    ASSERT_TRUE(exists(writing));
    kill(job, SIGKILL);
    const ofRenderJobs::Outcome outcome = jobs.waitAll();
    EXPECT_TRUE(outcome.ends[0].signaled);
    EXPECT_FALSE(exists(writing)) << "the killed job's temporary is left";
    close(ready[0]);
    close(ready[1]);
    (void)std::system(("rm -rf " + dir).c_str());
}

// In a process of its own (the interrupt stays there): the job must hear of
// the interrupt, and the parent learn that it ended on it.
void interruptJustAfterTheFork() {
    ofRenderInstallInterrupts();
    ofRenderJobs jobs;
    std::string error;
    bool isChild = false;
    interruptAfterFork = 1;
    if (!jobs.spawn(0, &isChild, &error)) _exit(3);
    if (isChild) {
        // Five seconds to be told; a job never told renders on and ends well.
        for (int i = 0; i < 500 && !ofRenderInterrupted(); i++) usleep(10000);
        _exit(ofRenderInterrupted() ? 130 : 0);
    }
    interruptAfterFork = 0;
    const ofRenderJobs::Outcome outcome = jobs.waitAll();
    if (outcome.failure.job >= 0) _exit(4);
    _exit(outcome.interrupted ? 0 : 5);
}

TEST(RenderJobs, AnInterruptJustAfterAForkReachesThatJob) {
    EXPECT_EXIT(interruptJustAfterTheFork(), testing::ExitedWithCode(0), "");
}

}  // namespace
