// Video files from RGBA8 frames: the ffmpeg program encodes raw frames fed
// through a pipe. Writes only the given path (through a temporary name in
// the same folder) and starts one ffmpeg child process.
#pragma once

#include <sys/types.h>

#include <string>

enum ofVideoFormat {
    OF_VIDEO_NONE = 0,
    OF_VIDEO_MP4 = 1,  // H.264 in yuv420p, which needs an even width and height
    OF_VIDEO_GIF = 2   // one palette made for the whole clip
};

// The format that the file name's extension asks for, or OF_VIDEO_NONE.
ofVideoFormat ofVideoFormatForPath(const std::string& path);

// The ffmpeg program found on PATH, or an empty string.
std::string ofFindFfmpeg();

class ofVideoWriter {
public:
    ofVideoWriter() {}
    ~ofVideoWriter();  // abandons an unfinished file
    ofVideoWriter(const ofVideoWriter&) = delete;
    ofVideoWriter& operator=(const ofVideoWriter&) = delete;

    // Starts ffmpeg writing `path` at fpsNum/fpsDen frames per second. From
    // then on the process ignores SIGPIPE, so a dead encoder is a write error.
    bool open(const std::string& path, int width, int height, long long fpsNum, long long fpsDen, std::string* error);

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
