// The frame queue between the drawing thread and the writers: order, copies,
// failures, its memory budget, and interrupts that end its waits while the
// sink does not move. Touches only its own sinks and threads.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "render/ofFrameQueue.h"

namespace {

// Records the first byte of every frame it gets, with its index.
class RecordingSink : public ofFrameSink {
public:
    // The lock covers concurrent calls when a queue has several writers. The frame is recorded
    // before the failure check, so the failing index is still the last entry in indices.
    bool writeFrame(int index, const ofFrameView& frame, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex);
        indices.push_back(index);
        firstBytes.push_back(frame.pixels[0]);
        // Packs both dimensions into one number: a 4x3 frame gives 4003.
        sizes.push_back(frame.width * 1000 + frame.height);
        if (index == failAt) {
            *error = "disk full at frame " + std::to_string(index);
            return false;
        }
        return true;
    }
    std::mutex mutex;
    std::vector<int> indices;
    std::vector<int> firstBytes;
    std::vector<int> sizes;
    // Tests push indices from 0 up, so -1 makes no write fail.
    int failAt = -1;
};

// Takes no frame until released: a stopped encoder, a hung disk.
class BlockedSink : public ofFrameSink {
public:
    // The wait gives up the mutex while it sleeps, which lets release() take it. Since open is
    // never reset, frames that arrive after the release pass straight through.
    bool writeFrame(int, const ofFrameView&, std::string*) override {
        std::unique_lock<std::mutex> lock(mutex);
        entered++;
        released.wait(lock, [this] { return open; });
        return true;
    }
    void release() {
        // Setting open under the mutex keeps the change from falling between a writer's check of
        // it and its sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        released.notify_all();
    }
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int entered = 0;
};

// All bits set, the largest size_t, so the slot count alone limits the queue.
constexpr std::size_t kNoBudget = ~static_cast<std::size_t>(0);

TEST(FrameQueue, OneWriterGetsCopiesInPushOrder) {
    // Declared before the queue, so it is destroyed after it, and no writer is left with a dead
    // sink.
    RecordingSink sink;
    ofFrameQueue queue;
    std::string error;
    ASSERT_TRUE(queue.start(&sink, 4, 3, OF_PIXELS_RGBA8, 2, 1, kNoBudget, &error)) << error;
    std::vector<unsigned char> frame(std::size_t{4} * 3 * 4);
    // Ten frames go through two slots, so the slots have to be reused without mixing up order or
    // content.
    for (int i = 0; i < 10; i++) {
        frame[0] = static_cast<unsigned char>(100 + i);
        ASSERT_TRUE(queue.push(i, frame.data()));
        frame[0] = 0;  // the queue holds its own copy
    }
    // The sink's vectors are read below without its lock, which is sound only once finish() has
    // seen the last write through.
    ASSERT_TRUE(queue.finish(&error)) << error;
    EXPECT_EQ(sink.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(sink.firstBytes, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(sink.sizes.front(), 4003);
}

TEST(FrameQueue, SeveralWritersWriteEveryFrameOnce) {
    RecordingSink sink;
    ofFrameQueue queue;
    std::string error;
    ASSERT_TRUE(queue.start(&sink, 8, 8, OF_PIXELS_RGBA8, 5, 4, kNoBudget, &error)) << error;
    std::vector<unsigned char> frame(std::size_t{8} * 8 * 4);
    for (int i = 0; i < 200; i++) ASSERT_TRUE(queue.push(i, frame.data()));
    ASSERT_TRUE(queue.finish(&error)) << error;
    // 200 entries with 200 distinct indices rule out both a lost and a doubled frame. Order is not
    // checked, because four writers may reach the sink in any order.
    const std::set<int> seen(sink.indices.begin(), sink.indices.end());
    EXPECT_EQ(sink.indices.size(), 200u);
    EXPECT_EQ(seen.size(), 200u);
}

TEST(FrameQueue, AFailedWriteStopsThePushesAndIsReportedOnce) {
    RecordingSink sink;
    sink.failAt = 3;
    ofFrameQueue queue;
    std::string error;
    ASSERT_TRUE(queue.start(&sink, 2, 2, OF_PIXELS_RGBA8, 1, 1, kNoBudget, &error)) << error;
    std::vector<unsigned char> frame(16);
    // How many pushes get in before the failure is noticed depends on timing, so the test asks
    // only that they stop before 100.
    int pushed = 0;
    while (pushed < 100 && queue.push(pushed, frame.data())) pushed++;
    EXPECT_LT(pushed, 100);
    EXPECT_FALSE(queue.finish(&error));
    EXPECT_EQ(error, "disk full at frame 3");
    // Frames queued after the failure are dropped, not written.
    EXPECT_EQ(sink.indices.back(), 3);
}

// Frames still queued when a write fails are dropped: the sink fails frame
// 3 only once frames 4 to 8 wait behind it.
TEST(FrameQueue, FramesQueuedBehindAFailedWriteAreNotWritten) {
    // One condition variable serves both directions: atGate tells the test that frame 3 is in the
    // sink, and open tells the writer to go on and fail.
    class GateSink : public ofFrameSink {
    public:
        bool writeFrame(int index, const ofFrameView&, std::string* error) override {
            std::unique_lock<std::mutex> lock(mutex);
            written.push_back(index);
            if (index != 3) return true;
            atGate = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            *error = "disk full at frame 3";
            return false;
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool atGate = false;
        bool open = false;
        std::vector<int> written;
    } sink;
    ofFrameQueue queue;
    std::string error;
    // Six slots take the five frames 4 to 8 even if the frame in the sink keeps one. A push that
    // blocked there would hang the test, as the gate opens only afterwards.
    ASSERT_TRUE(queue.start(&sink, 2, 2, OF_PIXELS_RGBA8, 6, 1, kNoBudget, &error)) << error;
    std::vector<unsigned char> frame(16);
    for (int i = 0; i < 4; i++) ASSERT_TRUE(queue.push(i, frame.data()));
    {
        std::unique_lock<std::mutex> lock(sink.mutex);
        // Without this wait, frames 4 to 8 could be pushed while earlier frames are still being
        // written, and would not be known to queue behind the failure.
        sink.changed.wait(lock, [&] { return sink.atGate; });
    }
    for (int i = 4; i < 9; i++) ASSERT_TRUE(queue.push(i, frame.data())) << "frame " << i << " has a free slot";
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        sink.open = true;
        sink.changed.notify_all();
    }
    EXPECT_FALSE(queue.push(9, frame.data()));
    EXPECT_FALSE(queue.finish(&error));
    EXPECT_EQ(error, "disk full at frame 3");
    std::lock_guard<std::mutex> lock(sink.mutex);
    EXPECT_EQ(sink.written, (std::vector<int>{0, 1, 2, 3}));
}

TEST(FrameQueue, HoldsNoMoreFramesThanItsBudgetAndAtLeastOne) {
    struct Case {
        int slots;
        std::size_t budget;
        int expected;
    };
    const std::size_t frame = std::size_t{64} * 64 * 4;
    // A frame is 16384 bytes. A budget of three frames plus 16383 bytes is 65535, which still
    // holds only 3 whole frames; half a frame is raised to 1 slot, and so is a request for 0
    // slots. With room for ten frames, the 2 slots asked for stay 2.
    for (const Case c : {Case{17, kNoBudget, 17}, Case{17, frame * 3, 3}, Case{17, frame * 3 + frame - 1, 3},
                         Case{17, frame / 2, 1}, Case{2, frame * 10, 2}, Case{0, kNoBudget, 1}}) {
        RecordingSink sink;
        ofFrameQueue queue;
        std::string error;
        ASSERT_TRUE(queue.start(&sink, 64, 64, OF_PIXELS_RGBA8, c.slots, 1, c.budget, &error)) << error;
        EXPECT_EQ(queue.slotCount(), c.expected) << c.slots << " slots, budget " << c.budget;
        ASSERT_TRUE(queue.finish(&error));
    }
}

TEST(FrameQueue, MemoryThatCannotBeHadIsAnErrorNotAnException) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's operator new reports and aborts instead of throwing.
    GTEST_SKIP() << "AddressSanitizer aborts on an allocation it cannot make";
#endif
    RecordingSink sink;
    ofFrameQueue queue;
    std::string error;
    // 2^20 x 2^20 pixels: four terabytes.
    EXPECT_FALSE(queue.start(&sink, 1 << 20, 1 << 20, OF_PIXELS_RGBA8, 3, 1, kNoBudget, &error));
    // 2^40 pixels of 4 bytes are 2^42 bytes, or 2^22 = 4194304 MiB.
    EXPECT_EQ(error, "out of memory for a 1048576x1048576 frame (4194304 MiB)");
    // After a failed start there is nothing to write, so finish() reports success.
    EXPECT_TRUE(queue.finish(&error));
}

// Outlives the test: a writer stuck in the sink keeps using its queue until
// the sink lets go.
ofFrameQueue* stuckQueue = new ofFrameQueue();
// Held by a plain pointer, so no destructor runs at exit while the writer may still be inside.
BlockedSink* stuckSink = new BlockedSink();

TEST(FrameQueue, AnInterruptEndsTheWaitsOfAQueueWhoseSinkIsStuck) {
    volatile sig_atomic_t flag = 0;
    std::string error;
    ASSERT_TRUE(stuckQueue->start(stuckSink, 4, 4, OF_PIXELS_RGBA8, 2, 1, kNoBudget, &error)) << error;
    stuckQueue->watchInterrupt(&flag);
    std::vector<unsigned char> frame(64);
    // One frame in the sink, two queued: the fourth push waits for a slot.
    ASSERT_TRUE(stuckQueue->push(0, frame.data()));
    ASSERT_TRUE(stuckQueue->push(1, frame.data()));
    std::atomic<bool> pushReturned(false);
    // Starts as true, so the false expected below can only come from the push.
    std::atomic<bool> pushResult(true);
    // The blocking push needs its own thread, leaving this one free to raise the flag.
    std::thread drawing([&] {
        stuckQueue->push(2, frame.data());
        pushResult = stuckQueue->push(3, frame.data());
        pushReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(pushReturned) << "push waits while every slot is taken";
    // Nothing is notified here, so the waiting push has to notice the flag by itself, within the
    // 500 ms checked below.
    flag = 1;  // as the signal handler does
    const auto raised = std::chrono::steady_clock::now();
    drawing.join();
    EXPECT_FALSE(pushResult);
    EXPECT_LT(std::chrono::steady_clock::now() - raised, std::chrono::milliseconds(500));

    const auto finishing = std::chrono::steady_clock::now();
    // The sink is still closed, so finish() can only give up. The bounds on took show that it
    // allowed the full 300 ms and did not wait much longer.
    EXPECT_FALSE(stuckQueue->finish(&error, 300));
    const auto took = std::chrono::steady_clock::now() - finishing;
    EXPECT_TRUE(stuckQueue->stuck());
    EXPECT_EQ(error, "the output took no frame for 300 ms after the interrupt");
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    // Lets the writer leave its wait in the sink.
    stuckSink->release();
}

TEST(FrameQueue, WithoutAnInterruptFinishWaitsForASlowSink) {
    BlockedSink sink;
    ofFrameQueue queue;
    std::string error;
    ASSERT_TRUE(queue.start(&sink, 4, 4, OF_PIXELS_RGBA8, 2, 1, kNoBudget, &error)) << error;
    volatile sig_atomic_t flag = 0;
    queue.watchInterrupt(&flag);
    std::vector<unsigned char> frame(64);
    ASSERT_TRUE(queue.push(0, frame.data()));
    std::thread later([&] {
        // 700 ms is well past the 100 ms given to finish(), so a limit applied without an
        // interrupt would make it fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sink.release();
    });
    // An EXPECT, since an ASSERT would return before the join, and destroying a joinable
    // std::thread ends the program.
    EXPECT_TRUE(queue.finish(&error, 100)) << error;
    EXPECT_FALSE(queue.stuck());
    later.join();
}

}  // namespace
