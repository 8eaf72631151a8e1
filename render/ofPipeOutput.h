// Raw frames down a pipe, as a render output: what each job of a split video
// sends to its parent, which encodes them in order. Touches the pipe.
#pragma once

#include "render/ofRenderOutput.h"

class ofPipeOutput : public ofRenderOutput {
public:
    explicit ofPipeOutput(int writeFd) : fd(writeFd) {}
    ~ofPipeOutput() override { abort(); }

    bool open(const ofRenderOutputSettings& settings, std::string* error) override;
    bool writeFrame(int index, const ofFrameView& frame, std::string* error) override;
    bool finish(std::string* error) override;
    void abort() override;

private:
    int fd;
    std::size_t frameBytes = 0;
};
