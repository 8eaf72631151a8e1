// The render command's command line: what to render, at which times, and
// where to write it. Parsing only; touches no file.
#pragma once

#include <string>
#include <vector>

#include "app/ofRendererKind.h"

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

// What --at writes for each time.
enum ofRenderFormat {
    OF_RENDER_FORMAT_PNG = 0,
    OF_RENDER_FORMAT_SVG = 1,
    OF_RENDER_FORMAT_PDF = 2  // one file, a page per time
};

struct ofRenderOptions {
    ofRenderMode mode = OF_RENDER_NO_MODE;
    bool help = false;
    std::vector<std::string> atTexts;  // each --at time as typed
    std::vector<long long> atMillis;   // and in whole milliseconds
    // --replay: every frame from the start drawn at --fps, each --at time
    // written from its frame, whose number (time times the rate) is here.
    bool replay = false;
    std::vector<long long> atFrames;
    std::string outDir = "out";
    bool outDirGiven = false;
    std::string videoPath;
    std::string audioPath;  // --audio: the sound track alone, a .wav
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
    // Stills: the file format, the picture's pixels per sketch pixel (PNG),
    // the largest tile side (0: as the GL allows), the print resolution
    // (0: none) and the paper whose size picked the scale ("" when none).
    ofRenderFormat format = OF_RENDER_FORMAT_PNG;
    int scale = 1;
    int tile = 0;
    double dpi = 0.0;
    std::string paper;
    double paperWidthMm = 0.0;  // of the paper, portrait
    double paperHeightMm = 0.0;
    // --renderer: the renderer the window installs (app/ofRendererKind.h).
    ofRendererKind renderer = OF_RENDERER_GL;
    bool rendererGiven = false;
};

// With --paper: the largest whole scale at which the width x height sketch
// fits the paper at the dpi, turned to the sketch's orientation; 0 when even
// 1 does not fit.
int ofRenderPaperScale(const ofRenderOptions& options, int width, int height);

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
