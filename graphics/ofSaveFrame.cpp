// Frame saving through the frame cycle's frame-drawn hook, on the drawing thread
// once per request (never a per-frame cost), so the file is whole before the
// process can exit. Touches the read buffer, the frame-drawn listeners, the path.
#include "graphics/ofSaveFrame.h"

#include <cstddef>
#include <vector>

#include "app/ofAppRunner.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofImageFile.h"
#include "graphics/ofReadPixels.h"
#include "utils/ofUtils.h"

namespace {

class FrameSaver : public ofFrameDrawnListener {
public:
    void frameDrawn(int frameNum) override {
        (void)frameNum;
        if (pending.empty()) return;
        const int w = ofGetWidth();
        const int h = ofGetHeight();
        std::vector<std::string> paths;
        paths.swap(pending);
        if (w <= 0 || h <= 0) {
            ofLog(OF_LOG_ERROR, "ofSaveFrame: the window has no pixels to save");
            return;
        }
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        ofReadPixelsTopDown(0, 0, w, h, w, h, pixels.data());
        for (const std::string& path : paths) {
            std::string error;
            if (!ofSavePixelsPng(path, pixels.data(), w, h, &error)) {
                ofLog(OF_LOG_ERROR, "ofSaveFrame: %s", error.c_str());
            }
        }
    }

    std::vector<std::string> pending;
};

FrameSaver saver;

}  // namespace

void ofSaveFrame(const std::string& path) {
    saver.pending.push_back(path);
    // Listening only from the first request on keeps other frames untouched;
    // beside any listener of the sketch's own.
    ofAddFrameDrawnListener(&saver);
}
