// Video files from RGBA8 frames: the ffmpeg program encodes raw frames fed
// through a pipe, and the file is checked before it takes its name. Writes
// only the given path (through a temporary name in the same folder) and
// starts one ffmpeg child process at a time (and ffprobe, when installed, to
// read the file back).
#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>
#include <vector>

#include "utils/ofTempFiles.h"

// What the writer reads back in the finished file, beyond ffmpeg's log and
// its size: an MP4's boxes and frame count, or a GIF's blocks (whose frame
// delays it sets). A format of its own (render/ofVideoOutput.h) names it.
enum ofVideoContainer {
    OF_VIDEO_CONTAINER_OTHER = 0,
    OF_VIDEO_CONTAINER_MP4 = 1,
    OF_VIDEO_CONTAINER_GIF = 2
};

// A GIF's frame delays are whole hundredths of a second, and browsers slow
// down delays under two hundredths: the highest rate a GIF plays at.
constexpr int OF_GIF_MAX_FPS = 50;

// The ffmpeg program found on PATH, or an empty string.
std::string ofFindFfmpeg();

class ofVideoWriter {
public:
    // The longest an encoder is given after an interrupt, busy or not.
    static constexpr int kInterruptLimitMillis = 3000;

    ofVideoWriter() {}
    ~ofVideoWriter();  // abandons an unfinished file
    ofVideoWriter(const ofVideoWriter&) = delete;
    ofVideoWriter& operator=(const ofVideoWriter&) = delete;

    // A flag that a signal handler sets to ask for a prompt end. Once it is
    // set, a working encoder may still take what is left and finish the
    // file; one that has neither taken input nor had CPU time for half a
    // second (stopped, or on a hung disk), or is still busy after three,
    // is killed: writeFrame and close then fail, and the temporary file is
    // removed. Null (the default): waits as long as the encoder takes.
    void setInterruptFlag(const volatile std::sig_atomic_t* flag) { interruptFlag = flag; }

    // Starts ffmpeg writing `path` at fpsNum/fpsDen frames per second (a GIF
    // at most OF_GIF_MAX_FPS), with the format's own output arguments (codec,
    // filters, container). From then on the process ignores SIGPIPE, so a
    // dead encoder is a write error.
    bool open(const std::string& path, int width, int height, long long fpsNum, long long fpsDen,
              const std::vector<std::string>& outputArguments, ofVideoContainer fileContainer, std::string* error);

    // Hands one width x height RGBA8 frame (rows top-down) to the encoder;
    // blocks while ffmpeg catches up. Allocates nothing.
    bool writeFrame(const unsigned char* rgba, std::string* error);

    // Ends the input, waits for ffmpeg, checks its log and the file (it must
    // hold every frame written; a GIF's frames get delays that add up to the
    // clip's length to the hundredth) and puts the file under its name.
    bool close(std::string* error);

    // Stops ffmpeg (killed after a short grace), waits for it and removes
    // the temporary file.
    void abort();

    int framesWritten() const { return frames; }

private:
    std::string firstEncoderLine();
    // Waits for an encoder that stopped reading; says why it stopped.
    std::string reapAndDescribe();
    // True when the interrupt flag is set and `watched` (the encoder, or
    // ffprobe) has stalled since, or has had its time.
    bool interruptExpired(pid_t watched);
    // Waits for `pid` to end, unless the interrupt expires first.
    bool waitForExit(pid_t pid, int* status);
    // The finished temporary file holds what was written; patches a GIF's
    // delays. Otherwise *why says what is wrong with it.
    bool checkOutput(std::string* why);
    bool checkMp4(std::string* why);
    bool checkGif(std::string* why);
    bool countPacketsWithFfprobe(const std::string& ffprobe, long long* packets, std::string* why);

    std::string finalPath;
    std::string tempPath;
    ofTrackedTemp tracked;  // what a hard exit removes, and the encoder it kills
    ofVideoContainer container = OF_VIDEO_CONTAINER_OTHER;
    long long rateNum = 0;
    long long rateDen = 1;
    pid_t child = -1;
    int pipeFd = -1;
    int logFd = -1;
    std::size_t frameBytes = 0;
    int frames = 0;
    const volatile std::sig_atomic_t* interruptFlag = nullptr;
    // Steady-clock milliseconds: when the flag was first seen (-1: not yet)
    // and when the watched process last moved on.
    long long interruptSeenAt = -1;
    long long lastProgressAt = -1;
    pid_t watchedPid = -1;
    long long watchedTicks = -1;
    bool gaveUp = false;  // an interrupt ended a wait
};
