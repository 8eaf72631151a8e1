// The temporaries table: slots of path, owner and writer in an anonymous
// mapping, claimed and freed with atomics so that threads, forked jobs and
// a signal handler can all use it without locks or allocation.
#include "utils/ofTempFiles.h"

#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr int kSlots = 256;

enum : int {
    kFree = 0,
    kClaimed = 1,
    kLive = 2
};

struct Slot {
    std::atomic<int> state;
    std::atomic<pid_t> owner;
    std::atomic<pid_t> writer;
    char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free, "slots are read from a signal handler");

Slot* table = nullptr;
std::once_flag made;

// Zeroed pages: every slot starts free. Shared, so that forks see one table.
void makeTable() {
    void* p = mmap(nullptr, sizeof(Slot) * kSlots, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) table = static_cast<Slot*>(p);
}

Slot* slots() {
    std::call_once(made, makeTable);
    return table;
}

}  // namespace

bool ofShareTempFiles() {
    return slots() != nullptr;
}

void ofTrackedTemp::track(const std::string& path) {
    forget();
    Slot* s = slots();
    if (s == nullptr || path.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; i++) {
        int expected = kFree;
        if (!s[i].state.compare_exchange_strong(expected, kClaimed)) continue;
        std::memcpy(s[i].path, path.c_str(), path.size() + 1);
        s[i].owner.store(getpid());
        s[i].writer.store(0);
        s[i].state.store(kLive);
        slot = i;
        return;
    }
}

void ofTrackedTemp::setWriter(pid_t pid) {
    if (slot >= 0) slots()[slot].writer.store(pid);
}

void ofTrackedTemp::forget() {
    if (slot < 0) return;
    Slot& s = slots()[slot];
    // A slot freed by a signal handler in the meantime stays free; the
    // exchange frees only this holder's.
    int expected = kLive;
    s.state.compare_exchange_strong(expected, kFree);
    slot = -1;
}

void ofRemoveTempFilesOf(pid_t owner) {
    Slot* s = table;
    if (s == nullptr || owner <= 0) return;
    for (int i = 0; i < kSlots; i++) {
        if (s[i].state.load() != kLive || s[i].owner.load() != owner) continue;
        const pid_t writer = s[i].writer.load();
        if (writer > 0) kill(writer, SIGKILL);
        unlink(s[i].path);
        int expected = kLive;
        s[i].state.compare_exchange_strong(expected, kFree);
    }
}
