// A bounded queue of preallocated frame buffers between the drawing thread
// and writer threads that compress or encode. Touches only its own buffers
// and the sink it is given.
#pragma once

#include <signal.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/ofPixelFormat.h"

// One frame as the queue hands it on: valid during the call only.
struct ofFrameView {
    const unsigned char* pixels = nullptr;  // rows top-down
    int width = 0;
    int height = 0;
    ofPixelFormat format = OF_PIXELS_RGBA8;
};

// Where queued frames go. writeFrame runs on a writer thread; with more than
// one writer, frames arrive out of order and concurrently.
class ofFrameSink {
public:
    virtual ~ofFrameSink() {}
    // Returns false, with one line in *error, to stop the queue.
    virtual bool writeFrame(int index, const ofFrameView& frame, std::string* error) = 0;
};

class ofFrameQueue {
public:
    ofFrameQueue() {}
    ~ofFrameQueue();
    ofFrameQueue(const ofFrameQueue&) = delete;
    ofFrameQueue& operator=(const ofFrameQueue&) = delete;

    // Allocates up to `slots` buffers of width x height pixels of `format`,
    // as many as fit in budgetBytes but at least one, and starts `writers`
    // threads. With one writer, frames reach the sink in the order pushed.
    // False, with one line in *error, when the memory cannot be had.
    bool start(ofFrameSink* sink, int width, int height, ofPixelFormat format, int slots, int writers,
               std::size_t budgetBytes, std::string* error);

    // From then on every wait also ends when *flag is set (by a signal
    // handler): push gives up, finish stops waiting for a sink that no
    // longer takes frames.
    void watchInterrupt(const volatile sig_atomic_t* flag) { interrupt = flag; }

    // Copies the frame into a free buffer, waiting for one if all are taken,
    // and queues it. Allocates nothing. False once a write has failed or the
    // interrupt is set while waiting.
    bool push(int index, const unsigned char* pixels);

    // Waits until every queued frame is written and stops the writers.
    // Returns false if any write failed, with its line in *error. After an
    // interrupt it waits at most stuckMillis for a writer that makes no
    // progress, then gives up on it: false, stuck() true, and that thread is
    // left to the process's end.
    bool finish(std::string* error, int stuckMillis = 500);

    bool stuck() const { return writersStuck; }
    int slotCount() const { return static_cast<int>(queued.size()); }

private:
    void writerLoop();
    bool interrupted() const { return interrupt != nullptr && *interrupt != 0; }

    ofFrameSink* sink = nullptr;
    ofFrameView frameShape;
    std::size_t frameBytes = 0;
    std::vector<unsigned char> storage;
    std::vector<int> freeSlots;    // stack of free buffer numbers
    std::vector<int> queued;       // ring of buffer numbers waiting to be written
    std::vector<int> queuedIndex;  // frame index of each buffer
    std::size_t head = 0;
    std::size_t count = 0;
    int writing = 0;      // frames inside the sink right now
    long long taken = 0;  // frames the writers have finished, for progress
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable slotFreed;
    std::condition_variable frameQueued;
    bool stopping = false;
    bool failed = false;
    bool writersStuck = false;
    std::string firstError;
    const volatile sig_atomic_t* interrupt = nullptr;
};
