// The builder thread: save -> short settle -> build -> copy -> layout ->
// hand over. Saves that arrive during a build start another build after it;
// only the newest finished build waits for the drawing thread.
#include "live/ofLiveBuilder.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "live/ofLiveCompilerError.h"
#include "live/ofLiveProcess.h"

namespace {

// Editors write a file in several steps; this much quiet ends a save.
constexpr int kSettleMillis = 15;

// Succeeds only when the whole copy reached the file. An empty source counts as a failure too,
// because inserting a stream buffer that yields no characters sets the fail bit.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out) {
        error = "cannot copy " + from + " to " + to;
        return false;
    }
    out << in.rdbuf();
    // Closing flushes what is still buffered, so the check below also sees a write that fails only
    // at the end, as on a full disk.
    out.close();
    if (!out) {
        error = "cannot write " + to;
        return false;
    }
    return true;
}

}  // namespace

ofLiveBuilder::ofLiveBuilder(std::vector<std::string> buildCommand, std::string modulePath, std::string copyDir)
    : command(std::move(buildCommand)), module(std::move(modulePath)), copies(std::move(copyDir)) {}

ofLiveBuilder::~ofLiveBuilder() {
    stop();
}

double ofLiveBuilder::realtimeNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

ofLiveBuild ofLiveBuilder::buildNow(bool setupAgain) {
    std::string className;
    {
        std::lock_guard<std::mutex> lock(mutex);
        className = layoutClass;
        builds++;
    }
    ofLiveBuild b;
    b.number = builds;
    b.setupAgain = setupAgain;
    b.savedAt = realtimeNow();
    ofLiveProcessResult r = ofLiveRunProcess(command, &cancel);
    b.buildSeconds = realtimeNow() - b.savedAt;
    b.output = r.output;
    if (r.cancelled) {
        b.firstError = "the build was stopped";
        return b;
    }
    if (r.status != 0) {
        b.firstError = ofLiveFirstError(r.output);
        if (b.firstError.empty()) b.firstError = "the build failed with status " + std::to_string(r.status);
        return b;
    }
    b.modulePath = copies + "/code-" + std::to_string(b.number) + ".so";
    std::string error;
    if (!copyFile(module, b.modulePath, error)) {
        b.firstError = error;
        return b;
    }
    b.ok = true;
    if (!className.empty()) b.layout = ofLiveReadLayout(b.modulePath, className, b.layoutError, &cancel);
    return b;
}

bool ofLiveBuilder::start(const std::vector<std::string>& dirs, std::string& error) {
    if (!watcher.watch(dirs, error)) return false;
    thread = std::thread(&ofLiveBuilder::run, this);
    return true;
}

void ofLiveBuilder::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The thread may be reading a build's output: the build ends here, so
    // the thread sees the cancel within one poll and the join is short.
    cancel.cancel();
    if (thread.joinable()) thread.join();
}

void ofLiveBuilder::requestRebuild() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        rebuildRequested = true;
    }
    wake.notify_all();
}

void ofLiveBuilder::setLayoutClass(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    layoutClass = name;
}

bool ofLiveBuilder::take(ofLiveBuild& out) {
    // Only this method clears the flag, so a true seen here still holds once the lock is taken.
    if (!ready.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(mutex);
    out = std::move(finished);
    finished = ofLiveBuild();
    ready.store(false, std::memory_order_release);
    return true;
}

void ofLiveBuilder::run() {
    for (;;) {
        bool setupAgain = false;
        double savedAt = 0.0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping) return;
            if (rebuildRequested) {
                // Requests made before this point merge into one build; one made during the build
                // sets the flag again and starts another.
                rebuildRequested = false;
                setupAgain = true;
            }
        }
        if (!setupAgain) {
            // Polled in short steps so that a request or stop is seen soon.
            if (!watcher.waitForChange(50)) {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait_for(lock, std::chrono::milliseconds(1), [this] { return stopping || rebuildRequested; });
                continue;
            }
            savedAt = realtimeNow();
            // Each change restarts the quiet period: changes at 0, 10 and 20 ms start the build at
            // about 35 ms, while savedAt stays at the first.
            while (watcher.waitForChange(kSettleMillis)) {
            }
        } else {
            savedAt = realtimeNow();
        }
        ofLiveBuild b = buildNow(setupAgain);
        // Replaces the time buildNow stamped, so the delay counted from the save includes
        // settling; buildSeconds is already computed and stays the command's own time.
        b.savedAt = savedAt;
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) return;
        // An unloaded copy of a build nobody took is no longer needed.
        if (ready.load(std::memory_order_acquire) && finished.ok) {
            (void)unlink(finished.modulePath.c_str());
            // The replaced build may have carried a setup request, which must pass to its
            // successor or setup would not run again.
            b.setupAgain = b.setupAgain || finished.setupAgain;
        }
        finished = std::move(b);
        ready.store(true, std::memory_order_release);
    }
}
