// The frame queue: a free stack and a FIFO ring of buffer numbers under one
// mutex, the buffers copied outside the lock. Touches its own memory and
// threads, and calls the sink.
#include "render/ofFrameQueue.h"

#include <cstring>

ofFrameQueue::~ofFrameQueue() {
    std::string ignored;
    finish(&ignored);
}

void ofFrameQueue::start(ofFrameSink* frameSink, int w, int h, int slots, int writers) {
    sink = frameSink;
    width = w;
    height = h;
    frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (slots < 1) slots = 1;
    if (writers < 1) writers = 1;
    storage.assign(frameBytes * static_cast<std::size_t>(slots), 0);
    freeSlots.clear();
    for (int i = slots - 1; i >= 0; i--) freeSlots.push_back(i);
    freeSlots.reserve(static_cast<std::size_t>(slots));
    queued.assign(static_cast<std::size_t>(slots), 0);
    queuedIndex.assign(static_cast<std::size_t>(slots), 0);
    head = 0;
    count = 0;
    stopping = false;
    failed = false;
    for (int i = 0; i < writers; i++) threads.emplace_back(&ofFrameQueue::writerLoop, this);
}

bool ofFrameQueue::push(int index, const unsigned char* rgba) {
    int slot = 0;
    {
        std::unique_lock<std::mutex> lock(mutex);
        slotFreed.wait(lock, [this] { return failed || !freeSlots.empty(); });
        if (failed) return false;
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    std::memcpy(storage.data() + frameBytes * static_cast<std::size_t>(slot), rgba, frameBytes);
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
        }
        const bool ok = skip || sink->writeFrame(index, storage.data() + frameBytes * static_cast<std::size_t>(slot),
                                                 width, height, &error);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!ok && !failed) {
                failed = true;
                firstError = error;
            }
            freeSlots.push_back(slot);
        }
        slotFreed.notify_all();
    }
}

bool ofFrameQueue::finish(std::string* error) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    frameQueued.notify_all();
    for (std::thread& t : threads) t.join();
    threads.clear();
    std::lock_guard<std::mutex> lock(mutex);
    if (failed && error) *error = firstError;
    return !failed;
}
