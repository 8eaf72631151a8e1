// Frame saving through the frame cycle's frame-drawn hook, on the drawing thread
// once per request (never a per-frame cost), so the file is whole before the
// process can exit. Vector files come from the registered vector output's
// recorder (graphics/ofVectorOutput.h), put in front of the current renderer
// until it has recorded a whole frame. Touches the read buffer, the
// frame-drawn listeners, the current renderer, the path.
#include "graphics/ofSaveFrame.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/ofAppRunner.h"
#include "app/ofFrameCycle.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofImageFile.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofVectorOutput.h"
#include "utils/ofShutdownHooks.h"
#include "utils/ofUtils.h"

namespace {

class FrameSaver : public ofFrameDrawnListener {
public:
    void frameDrawn(int frameNum) override {
        (void)frameNum;
        saveVectorFiles();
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

    // Records from now on, drawing through the renderer in place: the frame
    // that starts next is recorded whole.
    void recordVector(const std::string& path) {
        vectorPending.push_back(path);
        if (recorder != nullptr) return;
        previous = &ofGetCurrentRenderer();
        recorder = ofGetVectorOutput()->makeRecorder(previous);
        ofSetCurrentRenderer(&recorder->renderer());
    }

    // Once the recorder has seen a frame from its start, it is written and
    // taken away; a request made while a frame was being drawn waits for the
    // next frame, which is then the one saved.
    void saveVectorFiles() {
        if (recorder == nullptr || !recorder->hasWholeFrame()) return;
        std::vector<std::string> paths;
        paths.swap(vectorPending);
        for (const std::string& path : paths) {
            std::string error;
            if (!recorder->write(path, &error)) {
                ofLog(OF_LOG_ERROR, "ofSaveFrame: %s", error.c_str());
            }
        }
        ofSetCurrentRenderer(previous);
        delete recorder;
        recorder = nullptr;
        previous = nullptr;
    }

    // What waits for a frame now never gets one.
    void giveUp(const char* why) {
        saveVectorFiles();
        for (const std::string& path : vectorPending) {
            // Once a path: a sketch that asks every frame hears it once.
            if (std::find(reported.begin(), reported.end(), path) != reported.end()) continue;
            reported.push_back(path);
            ofLog(OF_LOG_ERROR, "ofSaveFrame: %s not written: %s", path.c_str(), why);
        }
        vectorPending.clear();
        if (recorder == nullptr) return;
        if (&ofGetCurrentRenderer() == &recorder->renderer()) ofSetCurrentRenderer(previous);
        delete recorder;
        recorder = nullptr;
        previous = nullptr;
    }

    std::vector<std::string> pending;
    std::vector<std::string> vectorPending;
    std::vector<std::string> reported;  // paths said to be unwritten
    ofFrameRecorder* recorder = nullptr;
    ofBaseRenderer* previous = nullptr;
};

FrameSaver saver;

}  // namespace

void ofSaveFrame(const std::string& path) {
    const ofVectorOutput* output = ofGetVectorOutput();
    if (output != nullptr && output->isVectorPath(path)) {
        saver.recordVector(path);
        ofAddShutdownHook(ofSaveFrameEndRun);
    } else {
        saver.pending.push_back(path);
    }
    // Listening only from the first request on keeps other frames untouched;
    // beside any listener of the sketch's own.
    ofAddFrameDrawnListener(&saver);
}

bool ofSaveFrameWaiting() {
    return !saver.vectorPending.empty();
}

void ofSaveFrameEndRun() {
    saver.giveUp("the run ended before a whole frame was drawn for it");
}

void ofSaveFrameGiveUp(const char* why) {
    saver.giveUp(why);
}
