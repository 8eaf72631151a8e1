// What one rendering process does with its piece of the frames: the render
// target that the offscreen window draws for, which queues each frame for
// the output and, at the end, finishes or abandons the output and gives the
// exit status. Touches the output, the progress counters and stderr.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ofAppEGLWindow.h"
#include "render/ofFrameQueue.h"
#include "render/ofRenderOutput.h"
#include "render/ofRenderPlan.h"
#include "render/ofRenderProgress.h"
#include "render/ofRenderStills.h"

// The memory the queue of one process may hold: a few frames of any size,
// and at least one however large the frame.
constexpr std::size_t kFrameQueueBudgetBytes = 256u << 20;

class ofRenderPieceTarget : public ofRenderTarget {
public:
    // output null: draw and write nothing (--null). inJob: one of several
    // jobs, which leaves the summary lines to its parent.
    ofRenderPieceTarget(const ofRenderPlan& plan, int pieceIndex, ofRenderPiece piece,
                        std::unique_ptr<ofRenderOutput> output, bool inJob);
    ~ofRenderPieceTarget() override;

    // Everything that can fail before the first frame; the caller reports.
    bool open(std::string* error);

    // With --replay, the frames drawn are every frame from the start to the
    // piece's last still, and only those of its stills are wanted.
    int frameCount() override;
    long long frameMillis(int index) override;
    bool wantsFrame(int index) override;
    bool drawAgainWithPixels() override;
    bool goOn() override;  // until an interrupt
    ofExactTime frameTime(int index) override;
    bool receiveFrame(int index, const unsigned char* pixels, int width, int height) override;
    bool receiveBand(int index, const unsigned char* rgba, int y, int rows, int pictureW, int pictureH) override;

    // Stills written on the drawing thread instead of through an output
    // (vector files, banded PNGs); owned from here on.
    void setStills(ofRenderStills* stills) { this->stills.reset(stills); }
    int finish(int framesDone) override;

    // Called at exit when the process ends before finish (the sketch called
    // exit()): abandons the output and says so. Returns the status to end with.
    int endedEarly();
    // The window cannot go on: abandons the output and says why.
    int fail(const std::string& reason) override;

private:
    int finishVideo(int framesDone);
    // Stops the output and the progress line once; false if already done.
    bool abandon();

    const ofRenderPlan& plan;
    int pieceIndex;
    ofRenderPiece piece;
    std::unique_ptr<ofRenderOutput> output;
    std::unique_ptr<ofRenderStills> stills;
    std::string stillsError;  // why a still could not be written
    bool inJob;
    bool opened = false;
    bool finished = false;
    long long received = 0;
    // --replay: the piece's stills as (frame, still) in the order of their
    // frames, and the next one to come.
    std::vector<std::pair<long long, int>> replayOrder;
    std::size_t replayNext = 0;
    // The still that frame `index` is written to.
    int stillOf(int index) const;
    ofFrameQueue queue;
    ofRenderProgressLine progressLine;
    std::chrono::steady_clock::time_point began;
};
