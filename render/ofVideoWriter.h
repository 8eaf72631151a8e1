// Video files from RGBA8 frames: the ffmpeg program encodes raw frames fed
// through a pipe. Writes only the given path (through a temporary name in
// the same folder) and starts one ffmpeg child process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The ffmpeg program found on PATH, or an empty string.
std::string ofFindFfmpeg();

class ofVideoWriter {
public:
    ofVideoWriter() {}
    ~ofVideoWriter();  // abandons an unfinished file
    ofVideoWriter(const ofVideoWriter&) = delete;
    ofVideoWriter& operator=(const ofVideoWriter&) = delete;

    // Starts ffmpeg writing `path` at fpsNum/fpsDen frames per second, with
    // the format's own output arguments (codec, filters, container). From
    // then on the process ignores SIGPIPE, so a dead encoder is a write error.
    bool open(const std::string& path, int width, int height, long long fpsNum, long long fpsDen,
              const std::vector<std::string>& outputArguments, std::string* error);

    // Hands one width x height RGBA8 frame (rows top-down) to the encoder;
    // blocks while ffmpeg catches up. Allocates nothing.
    bool writeFrame(const unsigned char* rgba, std::string* error);

    // Ends the input, waits for ffmpeg and puts the file under its name.
    bool close(std::string* error);

    // Stops ffmpeg and removes the temporary file.
    void abort();

    int framesWritten() const { return frames; }

private:
    std::string firstEncoderLine();
    // Waits for an encoder that stopped reading; says why it stopped.
    std::string reapAndDescribe();

    std::string finalPath;
    std::string tempPath;
    pid_t child = -1;
    int pipeFd = -1;
    int logFd = -1;
    std::size_t frameBytes = 0;
    int frames = 0;
};
