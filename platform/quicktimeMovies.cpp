// The movie system's exit call: closes the real movie back-end, FFmpeg's
// open movies and GStreamer's cameras. Touches only the back-end.
#include "platform/quicktimeMovies.h"

#include "video/ofMovieBackend.h"

extern "C" void ExitMovies(void) {
    ofCloseMovieBackend();
}
