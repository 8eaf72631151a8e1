// ofLiveRebuild and its handler: part of the runtime, so that a sketch that
// calls it links and runs in every build, with or without the live host.
#include "live/ofLiveRebuild.h"

#include "utils/ofUtils.h"

namespace {
ofLiveRebuildHandler rebuildHandler = nullptr;
}  // namespace

void ofSetLiveRebuildHandler(ofLiveRebuildHandler handler) {
    rebuildHandler = handler;
}

void ofLiveRebuild() {
    if (rebuildHandler != nullptr) {
        rebuildHandler();
    } else {
        ofLog(OF_LOG_NOTICE, "ofLiveRebuild: the sketch is not running under its live host (NAME-live)");
    }
}
