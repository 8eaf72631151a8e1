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

// Lives in memory shared between processes, so the text is a fixed array: a std::string could hold
// a heap pointer that means nothing in another process.
struct SharedFailure {
    std::atomic<int> claimed;
    int job;
    char line[512];
};
SharedFailure* shared = nullptr;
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

bool ofRenderShareFailures() {
    void* memory = mmap(nullptr, sizeof(SharedFailure), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    shared = new (memory) SharedFailure();
    shared->claimed.store(0);
    shared->line[0] = '\0';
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
    if (!isJob || shared == nullptr) {
        ofRenderSay(line);
        return;
    }
    // exchange returns the old value, so just the first job sees 0 and goes on; later failures are
    // dropped.
    if (shared->claimed.exchange(1) != 0) return;
    shared->job = jobNumber;
    std::snprintf(shared->line, sizeof(shared->line), "%s%s", jobPrefix.c_str(), line.c_str());
}

// claimed is set before job and line are filled in, so read them once the job that failed has
// ended.
int ofRenderJobFailureOwner() {
    if (shared == nullptr || shared->claimed.load() == 0) return -1;
    return shared->job;
}

std::string ofRenderJobFailure(int job) {
    if (shared == nullptr || shared->claimed.load() == 0 || shared->job != job) return std::string();
    return shared->line;
}
