// A bounded queue of preallocated frame buffers between the drawing thread
// and writer threads that compress or encode. Touches only its own buffers
// and the sink it is given.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Where queued frames go. writeFrame runs on a writer thread; with more than
// one writer, frames arrive out of order and concurrently.
class ofFrameSink {
public:
    virtual ~ofFrameSink() {}
    // Returns false, with one line in *error, to stop the queue.
    virtual bool writeFrame(int index, const unsigned char* rgba, int width, int height, std::string* error) = 0;
};

class ofFrameQueue {
public:
    ofFrameQueue() {}
    ~ofFrameQueue();
    ofFrameQueue(const ofFrameQueue&) = delete;
    ofFrameQueue& operator=(const ofFrameQueue&) = delete;

    // Allocates `slots` buffers of width x height RGBA8 and starts `writers`
    // threads. With one writer, frames reach the sink in the order pushed.
    void start(ofFrameSink* sink, int width, int height, int slots, int writers);

    // Copies the frame into a free buffer, waiting for one if all are taken,
    // and queues it. Allocates nothing. False once a write has failed.
    bool push(int index, const unsigned char* rgba);

    // Waits until every queued frame is written and stops the writers.
    // Returns false if any write failed, with its line in *error.
    bool finish(std::string* error);

private:
    void writerLoop();

    ofFrameSink* sink = nullptr;
    int width = 0;
    int height = 0;
    std::size_t frameBytes = 0;
    std::vector<unsigned char> storage;
    std::vector<int> freeSlots;    // stack of free buffer numbers
    std::vector<int> queued;       // ring of buffer numbers waiting to be written
    std::vector<int> queuedIndex;  // frame index of each buffer
    std::size_t head = 0;
    std::size_t count = 0;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable slotFreed;
    std::condition_variable frameQueued;
    bool stopping = false;
    bool failed = false;
    std::string firstError;
};
