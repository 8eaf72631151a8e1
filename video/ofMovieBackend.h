// The movie back-end behind ofVideoPlayer (FFmpeg) and ofVideoGrabber
// (GStreamer): opened by the first movie or camera, closed once by the exit
// sequence through ExitMovies. Declarations only.
#pragma once

#include <string>

// A movie or camera that the back-end closes at exit. Linked into the list
// by its own pointers, so that registering allocates nothing.
class ofMovieSource {
public:
    virtual ~ofMovieSource() = default;
    // Frees everything the source holds of FFmpeg or GStreamer.
    virtual void closeSource() = 0;

private:
    friend void ofMovieBackendAdd(ofMovieSource* source);
    friend void ofMovieBackendRemove(ofMovieSource* source);
    friend void ofCloseMovieBackend();
    ofMovieSource* prevSource = nullptr;
    ofMovieSource* nextSource = nullptr;
    bool listed = false;
};

// Marks the back-end open for the exit sequence, and keeps FFmpeg's own log
// quiet: a bad file is told in the one line of its caller.
void ofMovieBackendOpen();
// Starts GStreamer (once); false with a reason when it cannot.
bool ofMovieBackendStartGStreamer(std::string* error);

// Sources with something open are listed; listing twice changes nothing.
void ofMovieBackendAdd(ofMovieSource* source);
void ofMovieBackendRemove(ofMovieSource* source);

// Closes every listed source and GStreamer: the real shutdown behind ExitMovies.
void ofCloseMovieBackend();
