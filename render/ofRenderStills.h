// The stills that do not go through the frame queue: vector files (SVG or
// PDF, from a vector renderer that records each frame as the GL draws it)
// and PNG pictures written band by band (at a scale, in tiles, or with a
// print resolution). Runs on the drawing thread; prints each path when its
// file is whole. Touches the plan's files, the current renderer, the real
// stdout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ofPngBandWriter.h"
#include "render/ofRenderPlan.h"
#include "vector/ofVectorFrame.h"
#include "vector/ofVectorRenderer.h"

class ofRenderStills {
public:
    // Whether the plan's stills need this path rather than the PNG output.
    static bool wanted(const ofRenderOptions& options);

    ofRenderStills(const ofRenderPlan& plan, ofRenderPiece piece, bool printPaths);
    ~ofRenderStills();

    // Vector formats: puts the recorder in front of the current renderer,
    // drawing into the record alone: the files need no pixels.
    void start();
    // After a frame's draw: true when it needed the pixels it was drawn
    // without; the recorder draws through from then on.
    bool drawAgainWithPixels();
    // Frame `index` of the piece drawn at its own size (vector formats, or
    // a PNG with a print resolution).
    bool frameDrawn(int index, const unsigned char* rgba, int width, int height, std::string* error);
    // A band of frame `index`'s picture (at a scale).
    bool bandDrawn(int index, const unsigned char* rgba, int y, int rows, int width, int height, std::string* error);
    // After the last frame: the PDF's pages go out.
    bool finish(std::string* error);
    // Leaves nothing unfinished.
    void abort();

private:
    double vectorDpi() const;

    const ofRenderPlan& plan;
    ofRenderPiece piece;
    bool printPaths;
    std::unique_ptr<ofVectorRenderer> recorder;
    ofBaseRenderer* previous = nullptr;
    std::vector<ofVectorFrame> pages;  // PDF
    ofPngBandWriter png;
};
