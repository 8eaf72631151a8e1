// What a render does, worked out from its options before anything runs: the
// frames and their exact times, the path of every file, the split into
// pieces. Pure arithmetic and strings; touches nothing.
#pragma once

#include <string>

#include "render/ofRenderOptions.h"
#include "utils/ofExactClock.h"

// A contiguous part of the run's frames, rendered by one job.
struct ofRenderPiece {
    long long first = 0;  // counted over the run's frames (the stills or the range)
    long long count = 0;
};

class ofRenderPlan {
public:
    // `sketch` names the files (SKETCH-Ts.png, SKETCH-NNNNN.png).
    ofRenderPlan(const ofRenderOptions& options, const std::string& sketch);

    const ofRenderOptions& options() const { return opts; }
    const std::string& sketch() const { return sketchName; }

    // Frames this run renders: the stills, or the range of the clip.
    long long frameCount() const;
    // Elapsed milliseconds of frame n of this run (n from 0).
    long long frameMillis(long long n) const;
    // The same time exactly, as a fraction of seconds: a frame of a 30 fps
    // clip is k / 30 s, which whole milliseconds round down.
    ofExactTime frameTime(long long n) const;
    // The file written for frame n of this run (stills and sequences): a
    // PNG, or the SVG or PDF of --format (one PDF for several stills).
    std::string pngPath(long long n) const;
    // The folder that must exist or be made before anything is drawn.
    std::string outputFolder() const;

    // Frames per second as an exact fraction.
    long long fpsNumerator() const { return opts.fps.units; }
    long long fpsDenominator() const;

    // Jobs that render: the count asked for, never more than the frames. One
    // by default: each job starts the sketch again from setup, which gives
    // the frames of one job only when they depend on the time alone.
    int jobCount() const;
    // Piece i of `pieces`: contiguous, sizes differing by at most one.
    ofRenderPiece piece(int i, int pieces) const;

private:
    ofRenderOptions opts;
    std::string sketchName;
    int numberWidth = 5;
};

// The sketch's name from the program's: its base name without "-render".
std::string ofRenderSketchName(const std::string& program);
// dir/name with exactly one slash between them.
std::string ofRenderJoinPath(const std::string& dir, const std::string& name);
// The folder part of a path ("." for a bare name).
std::string ofRenderFolderOf(const std::string& path);
