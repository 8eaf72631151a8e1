// The sound shutdown hook. Touches only its flag and the sound system's close
// call (platform/fmodSystem.h).
#include "sound/ofSoundPlayer.h"

#include "platform/fmodSystem.h"

bool bFmodInitialized = false;

namespace {
FMOD_SYSTEM* sys = nullptr;
}

void ofSoundPlayer::closeFmod() {
    if (bFmodInitialized) {
        (void)FMOD_System_Close(sys);
        bFmodInitialized = false;
    }
}
