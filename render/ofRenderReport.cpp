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
struct JobFailure {
    std::atomic<int> claimed;  // 0 free, 1 being written, 2 whole
    char line[512];
};
// In memory shared with the jobs: which job left a line first (job + 1, 0:
// none), then a slot for each job.
std::atomic<int>* firstJob = nullptr;
JobFailure* lines = nullptr;
int slots = 0;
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
    // The real stdout must be duplicated before dup2 replaces descriptor 1, or it would be lost.
    // The copy is 3 or above and closes on exec, so programs started later do not hold it open.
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

// 300 frames in 2.5 s give "drew 300 frames in 2.500 s: 120.0 fps"; zero seconds give a rate of
// 0.0.
std::string ofRenderRateLine(long long frames, double seconds) {
    char line[128];
    std::snprintf(line, sizeof(line), "drew %lld frames in %.3f s: %.1f fps", frames, seconds,
                  seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    return line;
}

bool ofRenderShareFailures(int jobs) {
    if (jobs < 1) jobs = 1;
    // Zeroed pages: no line anywhere.
    const std::size_t bytes = sizeof(JobFailure) * static_cast<std::size_t>(jobs + 1);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    // The first slot's place holds the first job's number.
    lines = static_cast<JobFailure*>(memory) + 1;
    firstJob = &static_cast<JobFailure*>(memory)->claimed;
    slots = jobs;
    return true;
}

// Sets variables of the calling process only, so it belongs in the job after the fork; the parent
// keeps printing its own failures directly.
void ofRenderBecomeJob(int job, const std::string& prefix) {
    isJob = true;
    jobNumber = job;
    jobPrefix = prefix;
}

void ofRenderFail(const std::string& line) {
    if (!isJob || lines == nullptr || jobNumber < 0 || jobNumber >= slots) {
        ofRenderSay(line);
        return;
    }
    JobFailure& mine = lines[jobNumber];
    // 1 while a thread writes it, 2 once whole: the parent reads only those.
    int free = 0;
    if (!mine.claimed.compare_exchange_strong(free, 1)) return;
    std::snprintf(mine.line, sizeof(mine.line), "%s%s", jobPrefix.c_str(), line.c_str());
    mine.claimed.store(2);
    int none = 0;
    firstJob->compare_exchange_strong(none, jobNumber + 1);
}

int ofRenderJobFailureOwner() {
    if (firstJob == nullptr) return -1;
    return firstJob->load() - 1;
}

std::string ofRenderJobFailure(int job) {
    if (lines == nullptr || job < 0 || job >= slots || lines[job].claimed.load() != 2) return std::string();
    return lines[job].line;
}
