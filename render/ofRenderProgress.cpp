// The progress counters and line. Touches its shared mapping, stderr and its
// own thread.
#include "render/ofRenderProgress.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "render/ofRenderReport.h"

namespace {

// Stays null until ofRenderProgressCreate succeeds; adding is then a no-op and the sum is 0, so a
// render can run without counters.
std::atomic<long long>* counters = nullptr;
int pieceCount = 0;

}  // namespace

bool ofRenderProgressCreate(int pieces) {
    const std::size_t bytes = sizeof(std::atomic<long long>) * static_cast<std::size_t>(pieces);
    // MAP_SHARED lets a forked job's additions reach the parent; with a private mapping each
    // process would count in its own copy.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    counters = new (memory) std::atomic<long long>[pieces];
    for (int i = 0; i < pieces; i++) counters[i].store(0);
    pieceCount = pieces;
    return true;
}

void ofRenderProgressAdd(int piece) {
    // Relaxed order is enough because the counters only feed the display and guard no other data.
    // piece must be below the count given at creation.
    if (counters != nullptr) counters[piece].fetch_add(1, std::memory_order_relaxed);
}

long long ofRenderProgressDone() {
    long long sum = 0;
    for (int i = 0; i < pieceCount; i++) sum += counters[i].load(std::memory_order_relaxed);
    return sum;
}

void ofRenderProgressLine::start(long long frames) {
    // Without a terminal running stays false, which also makes stop do nothing.
    if (running || !isatty(2)) return;
    total = frames;
    began = std::chrono::steady_clock::now();
    running = true;
    thread = std::thread([this] { loop(); });
}

// Clearing the flag under the mutex means the loop cannot miss the wake between its test and its
// wait. The thread is joined before the last print, so two prints never mix. A second call returns
// at once.
void ofRenderProgressLine::stop() {
    if (!running) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
    }
    wake.notify_all();
    thread.join();
    print();
    (void)!write(2, "\n", 1);
}

void ofRenderProgressLine::loop() {
    std::unique_lock<std::mutex> lock(mutex);
    while (running) {
        wake.wait_for(lock, std::chrono::milliseconds(250));
        // Tested again because stop may have ended the wait; stop prints the final figures itself.
        if (running) print();
    }
}

void ofRenderProgressLine::print() {
    const long long done = ofRenderProgressDone();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const char* name = ofRenderProgram().c_str();
    char line[160];
    // A zero rate would divide by zero in the time left. 120 of 300 frames after 4 s give 30.0 fps
    // and 6 s left. The carriage return rewrites the same line, and the escape at its end clears
    // what a longer one left.
    if (rate > 0) {
        std::snprintf(line, sizeof(line), "\r%s: frame %lld/%lld  %.1f fps  %.0f s left\033[K", name, done, total, rate,
                      static_cast<double>(total - done) / rate);
    } else {
        std::snprintf(line, sizeof(line), "\r%s: frame %lld/%lld\033[K", name, done, total);
    }
    (void)!write(2, line, std::strlen(line));
}
