// The movie shutdown hook. Touches only its flag and the movie system's exit
// call (platform/quicktimeMovies.h).
#include "video/ofQtUtils.h"

#include "platform/quicktimeMovies.h"

namespace {
bool bQuicktimeInitialized = false;
}

void closeQuicktime() {
    if (bQuicktimeInitialized) {
        ExitMovies();
        bQuicktimeInitialized = false;
    }
}

void ofQuicktimeOpened() {
    bQuicktimeInitialized = true;
}
