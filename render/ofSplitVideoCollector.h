// The parent's side of a split video: each job's raw frames read ahead from
// its pipe into a ring of buffers, and fed to the one video output in frame
// order. Touches the pipes' read ends, its reader threads and the output.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "render/ofFrameQueue.h"
#include "render/ofRenderPlan.h"

class ofSplitVideoCollector {
public:
    struct Result {
        long long fed = 0;      // frames queued for the output
        bool complete = false;  // every frame of every piece
        bool outputOk = true;   // false: the queue stopped taking frames
        int shortPiece = -1;    // the first piece whose job ended before its frames
    };

    // The jobs' pipes, by piece, and the memory the read-ahead may hold.
    ofSplitVideoCollector(const ofRenderPlan& plan, int pieces, std::vector<int> readFds, std::size_t budgetBytes);
    ~ofSplitVideoCollector();

    // Queues every frame in order for the output (the queue's writer feeds
    // the encoder, so that a stuck encoder never holds this thread) until
    // done, a job's stream ends early, the queue stops taking frames or the
    // interrupt flag is set. Closes the pipes before it returns, so that a
    // job still writing fails at once. The caller finishes the queue.
    Result collect(ofFrameQueue* queue, std::string* error);

private:
    class Stream;
    const ofRenderPlan& plan;
    int pieces;
    std::vector<int> fds;
    std::size_t budget;
    std::vector<std::unique_ptr<Stream>> streams;
    std::atomic<int> firstShort{-1};  // the first piece whose job ended early
};
