// Stand-in for the sound system's close call: there is nothing to close, so it
// reports success. Touches nothing.
#include "platform/fmodSystem.h"

extern "C" FMOD_RESULT FMOD_System_Close(FMOD_SYSTEM* system) {
    (void)system;
    return FMOD_OK;
}
