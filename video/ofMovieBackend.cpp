// The movie back-end's list of open sources and its start and close.
// Touches FFmpeg's log level, GStreamer's init and deinit, and the sources.
#include "video/ofMovieBackend.h"

#include <gst/gst.h>

extern "C" {
#include <libavutil/log.h>
}

#include "video/ofQtUtils.h"

namespace {
// Keeps one process-wide list of open movie sources and the state of GStreamer, and shuts both
// down at exit. The list is doubly linked through the sources themselves and owns none of them: a
// source enters at the head and unlinks when it closes. Closing empties the list before
// gst_deinit, because a pipeline has to be freed while GStreamer still runs.
ofMovieSource* firstSource = nullptr;
bool gstreamerStarted = false;
bool gstreamerEnded = false;  // GStreamer cannot start again once shut
}  // namespace

void ofMovieBackendOpen() {
    av_log_set_level(AV_LOG_QUIET);
    ofQuicktimeOpened();
}

bool ofMovieBackendStartGStreamer(std::string* error) {
    if (gstreamerStarted) return true;
    if (gstreamerEnded) {
        if (error != nullptr) *error = "the movie back-end was closed at exit";
        return false;
    }
    GError* err = nullptr;
    if (!gst_init_check(nullptr, nullptr, &err)) {
        if (error != nullptr) *error = err != nullptr ? err->message : "GStreamer did not start";
        if (err != nullptr) g_error_free(err);
        return false;
    }
    gstreamerStarted = true;
    return true;
}

void ofMovieBackendAdd(ofMovieSource* source) {
    // The listed flag keeps a second add from linking a source to itself and cutting off the rest
    // of the list.
    if (source == nullptr || source->listed) return;
    source->prevSource = nullptr;
    source->nextSource = firstSource;
    if (firstSource != nullptr) firstSource->prevSource = source;
    firstSource = source;
    source->listed = true;
}

void ofMovieBackendRemove(ofMovieSource* source) {
    if (source == nullptr || !source->listed) return;
    if (source->prevSource != nullptr) source->prevSource->nextSource = source->nextSource;
    if (source->nextSource != nullptr) source->nextSource->prevSource = source->prevSource;
    // With A, B, C added in that order the list is C, B, A: removing B joins C to A and leaves the
    // head, removing C moves the head to B.
    if (firstSource == source) firstSource = source->nextSource;
    source->prevSource = nullptr;
    source->nextSource = nullptr;
    source->listed = false;
}

void ofCloseMovieBackend() {
    // closeSource removes the source from the list.
    while (firstSource != nullptr) {
        ofMovieSource* s = firstSource;
        s->closeSource();
        // Does nothing when closeSource has already unlinked the source; otherwise it moves the
        // head on, so the loop ends.
        ofMovieBackendRemove(s);
    }
    if (gstreamerStarted) {
        gst_deinit();
        gstreamerStarted = false;
        gstreamerEnded = true;
    }
}
