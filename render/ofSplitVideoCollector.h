// The parent's side of a split video: each job's raw frames read ahead from
// its pipe into a ring of buffers, and fed to the one video output in frame
// order. Touches the pipes' read ends, its reader threads and the output.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "render/ofRenderOutput.h"
#include "render/ofRenderPlan.h"

class ofSplitVideoCollector {
public:
    struct Result {
        long long fed = 0;      // frames the output took
        bool complete = false;  // every frame of every piece
        bool outputOk = true;   // false: *error says why the output failed
        int shortPiece = -1;    // the first piece whose job ended before its frames
    };

    // The jobs' pipes, by piece, and the memory the read-ahead may hold.
    ofSplitVideoCollector(const ofRenderPlan& plan, int pieces, std::vector<int> readFds, std::size_t budgetBytes);
    ~ofSplitVideoCollector();

    // Feeds every frame in order until done, a job's stream ends early, the
    // output fails or the interrupt flag is set. Closes the pipes before it
    // returns, so that a job still writing fails at once.
    Result collect(ofRenderOutput* output, std::string* error);

private:
    class Stream;
    const ofRenderPlan& plan;
    int pieces;
    std::vector<int> fds;
    std::size_t budget;
    std::vector<std::unique_ptr<Stream>> streams;
    std::atomic<int> firstShort{-1};  // the first piece whose job ended early
};
