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
