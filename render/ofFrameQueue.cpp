// The frame queue: a free stack and a FIFO ring of buffer numbers under one
// mutex, the buffers copied outside the lock; waits that look at the
// interrupt flag between timeouts. Touches its own memory and threads, and
// calls the sink.
#include "render/ofFrameQueue.h"

#include <chrono>
#include <cstring>
#include <new>

namespace {

// How often a wait looks at the interrupt flag: a signal handler cannot
// notify a condition variable.
constexpr std::chrono::milliseconds kInterruptPoll(20);

}  // namespace

ofFrameQueue::~ofFrameQueue() {
    std::string ignored;
    finish(&ignored);
}

bool ofFrameQueue::start(ofFrameSink* frameSink, int w, int h, ofPixelFormat format, int slots, int writers,
                         std::size_t budgetBytes, std::string* error) {
    sink = frameSink;
    frameShape.width = w;
    frameShape.height = h;
    frameShape.format = format;
    frameBytes = ofFrameBytes(w, h, format);
    if (writers < 1) writers = 1;
    if (frameBytes > 0 && static_cast<std::size_t>(slots) > budgetBytes / frameBytes) {
        slots = static_cast<int>(budgetBytes / frameBytes);
    }
    if (slots < 1) slots = 1;
    try {
        storage.assign(frameBytes * static_cast<std::size_t>(slots), 0);
        freeSlots.clear();
        freeSlots.reserve(static_cast<std::size_t>(slots));
        for (int i = slots - 1; i >= 0; i--) freeSlots.push_back(i);
        queued.assign(static_cast<std::size_t>(slots), 0);
        queuedIndex.assign(static_cast<std::size_t>(slots), 0);
    } catch (const std::bad_alloc&) {
        storage = std::vector<unsigned char>();
        queued.clear();
        if (error) {
            *error = "out of memory for a " + std::to_string(w) + "x" + std::to_string(h) + " frame (" +
                     std::to_string(frameBytes >> 20) + " MiB)";
        }
        return false;
    }
    head = 0;
    count = 0;
    writing = 0;
    taken = 0;
    stopping = false;
    failed = false;
    writersStuck = false;
    for (int i = 0; i < writers; i++) threads.emplace_back(&ofFrameQueue::writerLoop, this);
    return true;
}

bool ofFrameQueue::push(int index, const unsigned char* pixels) {
    int slot = 0;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!failed && freeSlots.empty()) {
            if (interrupted()) return false;
            slotFreed.wait_for(lock, kInterruptPoll);
        }
        if (failed) return false;
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    std::memcpy(storage.data() + frameBytes * static_cast<std::size_t>(slot), pixels, frameBytes);
    {
        std::lock_guard<std::mutex> lock(mutex);
        const std::size_t tail = (head + count) % queued.size();
        queued[tail] = slot;
        queuedIndex[tail] = index;
        count++;
    }
    frameQueued.notify_one();
    return true;
}

void ofFrameQueue::writerLoop() {
    std::string error;
    for (;;) {
        int slot = 0;
        int index = 0;
        bool skip = false;
        {
            std::unique_lock<std::mutex> lock(mutex);
            frameQueued.wait(lock, [this] { return stopping || count > 0; });
            if (count == 0) return;  // stopping and drained
            slot = queued[head];
            index = queuedIndex[head];
            head = (head + 1) % queued.size();
            count--;
            // After a failure the remaining frames are dropped, not written.
            skip = failed;
            writing++;
        }
        ofFrameView frame = frameShape;
        frame.pixels = storage.data() + frameBytes * static_cast<std::size_t>(slot);
        const bool ok = skip || sink->writeFrame(index, frame, &error);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!ok && !failed) {
                failed = true;
                firstError = error;
            }
            writing--;
            taken++;
            freeSlots.push_back(slot);
        }
        slotFreed.notify_all();
    }
}

bool ofFrameQueue::finish(std::string* error, int stuckMillis) {
    std::unique_lock<std::mutex> lock(mutex);
    stopping = true;
    frameQueued.notify_all();
    // A sink that takes no frame for stuckMillis after an interrupt is given
    // up on; until the interrupt it may take as long as it needs.
    long long seen = taken;
    auto lastProgress = std::chrono::steady_clock::now();
    while (!threads.empty() && (count > 0 || writing > 0)) {
        slotFreed.wait_for(lock, kInterruptPoll);
        if (taken != seen) {
            seen = taken;
            lastProgress = std::chrono::steady_clock::now();
        }
        if (interrupted() && std::chrono::steady_clock::now() - lastProgress > std::chrono::milliseconds(stuckMillis)) {
            writersStuck = true;
            if (!failed) {
                failed = true;
                firstError = "the output took no frame for " + std::to_string(stuckMillis) + " ms after the interrupt";
            }
            break;
        }
    }
    lock.unlock();
    for (std::thread& t : threads) {
        if (writersStuck) {
            t.detach();
        } else {
            t.join();
        }
    }
    threads.clear();
    lock.lock();
    if (failed && error) *error = firstError;
    return !failed;
}
