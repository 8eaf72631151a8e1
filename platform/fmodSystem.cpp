#include "platform/fmodSystem.h"

extern "C" FMOD_RESULT FMOD_System_Close(FMOD_SYSTEM* system) {
    (void)system;
    return FMOD_OK;
}
