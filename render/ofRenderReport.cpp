// The render command's messages: stderr lines, paths on the real stdout, the
// shared failure line of a split run. Touches descriptors 1 and 2.
#include "render/ofRenderReport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {

std::string program = "render";
int pathsFd = 1;

// Each job's own slot: several jobs often fail at once (each of the same
// cause), and the parent names the one whose frames stopped first.
constexpr int kMaxJobs = 4096;
struct JobFailure {
    std::atomic<int> claimed;  // 0 free, 1 being written, 2 whole
    char line[512];
};
struct SharedFailures {
    std::atomic<int> first;  // job + 1 of the first line, 0: none
    JobFailure jobs[kMaxJobs];
};
SharedFailures* shared = nullptr;
bool isJob = false;
int jobNumber = -1;
std::string jobPrefix;

void writeAll(int fd, const std::string& text) {
    (void)!write(fd, text.data(), text.size());
}

}  // namespace

void ofRenderSetProgram(const std::string& name) {
    program = name;
}

const std::string& ofRenderProgram() {
    return program;
}

void ofRenderKeepStdoutForPaths() {
    pathsFd = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (pathsFd < 0) pathsFd = 2;
    dup2(2, 1);
}

void ofRenderSay(const std::string& line) {
    writeAll(2, program + ": " + line + "\n");
}

void ofRenderPrintPath(const std::string& path) {
    writeAll(pathsFd, path + "\n");
}

std::string ofRenderRateLine(long long frames, double seconds) {
    char line[128];
    std::snprintf(line, sizeof(line), "drew %lld frames in %.3f s: %.1f fps", frames, seconds,
                  seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    return line;
}

bool ofRenderShareFailures() {
    // Zeroed pages: no line anywhere; only the slots written are touched.
    void* memory = mmap(nullptr, sizeof(SharedFailures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    shared = static_cast<SharedFailures*>(memory);
    return true;
}

void ofRenderBecomeJob(int job, const std::string& prefix) {
    isJob = true;
    jobNumber = job;
    jobPrefix = prefix;
}

void ofRenderFail(const std::string& line) {
    if (!isJob || shared == nullptr || jobNumber < 0 || jobNumber >= kMaxJobs) {
        ofRenderSay(line);
        return;
    }
    JobFailure& mine = shared->jobs[jobNumber];
    // 1 while a thread writes it, 2 once whole: the parent reads only those.
    int free = 0;
    if (!mine.claimed.compare_exchange_strong(free, 1)) return;
    std::snprintf(mine.line, sizeof(mine.line), "%s%s", jobPrefix.c_str(), line.c_str());
    mine.claimed.store(2);
    int none = 0;
    shared->first.compare_exchange_strong(none, jobNumber + 1);
}

int ofRenderJobFailureOwner() {
    if (shared == nullptr) return -1;
    return shared->first.load() - 1;
}

std::string ofRenderJobFailure(int job) {
    if (shared == nullptr || job < 0 || job >= kMaxJobs || shared->jobs[job].claimed.load() != 2) {
        return std::string();
    }
    return shared->jobs[job].line;
}
