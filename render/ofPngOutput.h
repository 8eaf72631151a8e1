// PNG files as a render output: the stills or the numbered sequence of a
// plan's piece, compressed by several writer threads at once, their paths
// printed in frame order as soon as they are whole. Touches the files named
// by the plan and the real stdout.
#pragma once

#include <mutex>
#include <vector>

#include "render/ofRenderOutput.h"
#include "render/ofRenderPlan.h"

class ofPngOutput : public ofRenderOutput {
public:
    // Frames first .. first + count - 1 of the plan; printPaths is off in
    // the jobs of a split run, whose parent prints every path at the end.
    ofPngOutput(const ofRenderPlan& plan, ofRenderPiece piece, int writers, bool printPaths);

    bool open(const ofRenderOutputSettings& settings, std::string* error) override;
    bool writeFrame(int index, const ofFrameView& frame, std::string* error) override;
    bool finish(std::string* error) override;
    void abort() override {}  // every file is whole or absent already

    int writerCount() const override { return writers; }

private:
    const ofRenderPlan& plan;
    ofRenderPiece piece;
    int writers;
    bool printPaths;
    std::mutex printMutex;
    std::vector<char> written;  // by frame of the piece, for the order of the paths
    long long nextToPrint = 0;
};
