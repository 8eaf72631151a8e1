// The render command's command line: what to render, at which times, and
// where to write it. Parsing only; touches no file.
#pragma once

#include <string>
#include <vector>

// A decimal number exactly as typed: units / 10^scale.
struct ofRenderDecimal {
    long long units = 0;
    int scale = 0;
};

enum ofRenderMode {
    OF_RENDER_NO_MODE = 0,
    OF_RENDER_STILLS = 1,  // --at
    OF_RENDER_VIDEO = 2,   // --video
    OF_RENDER_FRAMES = 3,  // --frames
    OF_RENDER_NULL = 4     // --null: draw, write nothing
};

struct ofRenderOptions {
    ofRenderMode mode = OF_RENDER_NO_MODE;
    bool help = false;
    std::vector<std::string> atTexts;  // each --at time as typed
    std::vector<long long> atMillis;   // and in whole milliseconds
    std::string outDir = "out";
    bool outDirGiven = false;
    std::string videoPath;
    std::string framesDir;
    ofRenderDecimal fps;
    ofRenderDecimal seconds;
    ofRenderDecimal from;
    int width = 1024;  // --size, or the sketch's own size once it is known
    int height = 768;
    bool sizeGiven = false;
    int jobs = 0;               // 0: not given (one job)
    long long totalFrames = 0;  // frames of the whole clip (video, frames, null)
    long long first = 0;        // the part of them to render
    long long count = 0;
};

// Parses argv[1..argc-1]. Returns false with one line in *error on a usage
// error.
bool ofParseRenderOptions(int argc, char** argv, ofRenderOptions* options, std::string* error);

// Whether the output can take options->width x height (an .mp4 needs even
// sides); false with one line in *error. The parser checks a --size; the
// command checks the sketch's own size with it.
bool ofCheckRenderSize(const ofRenderOptions& options, std::string* error);

// A time of at most three decimals in whole milliseconds.
long long ofRenderMillis(const ofRenderDecimal& seconds);

// The command's --help text.
std::string ofRenderUsage(const std::string& program);
