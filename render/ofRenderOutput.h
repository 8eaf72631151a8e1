// What the render command writes its frames into: one interface for every
// kind of output (PNG files, each video format, the pipe of a split run's
// job), fed by the frame queue's writer threads. Declarations only.
#pragma once

#include <string>
#include <vector>

#include "graphics/ofPixelFormat.h"
#include "render/ofFrameQueue.h"

struct ofRenderOutputSettings {
    std::string path;  // the file, or the folder, it writes
    int width = 0;
    int height = 0;
    ofPixelFormat format = OF_PIXELS_RGBA8;
    long long fpsNumerator = 1;  // frames per second as a fraction
    long long fpsDenominator = 1;
};

// open, then writeFrame for each frame (from the queue, as a frame sink),
// then finish or abort. The frame index is the index within the piece.
class ofRenderOutput : public ofFrameSink {
public:
    // Everything that can fail before the first frame. One line in *error.
    virtual bool open(const ofRenderOutputSettings& settings, std::string* error) = 0;
    // After the last frame: the output is complete under its name.
    virtual bool finish(std::string* error) = 0;
    // Leaves nothing that looks complete: temporaries removed, encoder gone.
    virtual void abort() = 0;

    // Threads that may call writeFrame at once (frames then arrive out of
    // order); 1 for outputs that need them in order.
    virtual int writerCount() const { return 1; }
    // The file extensions it writes (".mp4"); none for a folder of files.
    virtual std::vector<std::string> extensions() const { return {}; }
    // ffmpeg's output arguments, for outputs that encode through it.
    virtual std::vector<std::string> encoderArguments() const { return {}; }
    // Whether the encoder needs an even width and height.
    virtual bool needsEvenSize() const { return false; }
    // After an interrupt, how long the frame queue waits for a writer that
    // takes no whole frame before it gives the output up.
    virtual int stallMillis() const { return 500; }
};
