// The PNG output: FreeImage's writer on each frame, paths out in order.
// Touches the plan's files and the real stdout.
#include "render/ofPngOutput.h"

#include "graphics/ofImage.h"
#include "graphics/ofImageFile.h"
#include "render/ofRenderReport.h"

ofPngOutput::ofPngOutput(const ofRenderPlan& renderPlan, ofRenderPiece part, int writerThreads, bool print)
    : plan(renderPlan), piece(part), writers(writerThreads < 1 ? 1 : writerThreads), printPaths(print) {}

bool ofPngOutput::open(const ofRenderOutputSettings& settings, std::string* error) {
    if (settings.format != OF_PIXELS_RGBA8) {
        if (error) *error = "cannot write PNG files from anything but 8-bit RGBA frames";
        return false;
    }
    ofInitFreeImage();
    written.assign(static_cast<std::size_t>(piece.count), 0);
    nextToPrint = 0;
    return true;
}

bool ofPngOutput::writeFrame(int index, const ofFrameView& frame, std::string* error) {
    if (!ofSavePixelsPng(plan.pngPath(piece.first + index), frame.pixels, frame.width, frame.height, error)) {
        return false;
    }
    if (!printPaths) return true;
    // The writer threads finish frames in any order; each path goes out as
    // soon as every frame before it is written.
    const std::lock_guard<std::mutex> lock(printMutex);
    written[static_cast<std::size_t>(index)] = 1;
    while (nextToPrint < piece.count && written[static_cast<std::size_t>(nextToPrint)] != 0) {
        ofRenderPrintPath(plan.pngPath(piece.first + nextToPrint));
        nextToPrint++;
    }
    return true;
}

bool ofPngOutput::finish(std::string* /*error*/) {
    return true;
}
