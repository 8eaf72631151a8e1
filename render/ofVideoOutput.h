// Video files as render outputs: the video writer (ffmpeg through a pipe)
// behind the output interface, and the table of formats by file extension.
// Each format is a file of its own (ofMp4Output.cpp, ofGifOutput.cpp) that
// gives its extensions and encoder arguments.
#pragma once

#include <memory>
#include <string>

#include "render/ofRenderOutput.h"
#include "render/ofVideoWriter.h"

// Frames in order into one encoder; the format's own parts are left to the
// format's file.
class ofVideoOutput : public ofRenderOutput {
public:
    bool open(const ofRenderOutputSettings& settings, std::string* error) override;
    bool writeFrame(int index, const ofFrameView& frame, std::string* error) override;
    bool finish(std::string* error) override;
    void abort() override;

    int framesWritten() const { return writer.framesWritten(); }
    // The writer tells a busy encoder from a stuck one by its CPU time and
    // gives up on a stuck one by itself; a busy encoder on a loaded machine
    // can take longer than half a second over one frame. The queue waits
    // past the writer's own limit, as a last resort only.
    int stallMillis() const override { return ofVideoWriter::kInterruptLimitMillis + 1000; }

    // What the writer checks in the finished file (and, for a GIF, sets).
    virtual ofVideoContainer container() const { return OF_VIDEO_CONTAINER_OTHER; }
    // Whether the format plays fpsNum/fpsDen frames a second; if not, one
    // line in *why, naming the rate as the user typed it (fpsText).
    virtual bool acceptsRate(long long /*fpsNum*/, long long /*fpsDen*/, const std::string& /*fpsText*/,
                             std::string* /*why*/) const {
        return true;
    }

private:
    ofVideoWriter writer;
    std::string path;
};

// The video output whose extension ends `path`, or null.
std::unique_ptr<ofVideoOutput> ofMakeVideoOutput(const std::string& path);
// The extensions of every format, for messages: ".mp4 or .gif".
std::string ofVideoOutputExtensions();

// One per format file.
std::unique_ptr<ofVideoOutput> ofMakeMp4Output();
std::unique_ptr<ofVideoOutput> ofMakeGifOutput();
