// The sound system's close call, kept under its familiar name as the layer
// in front of the real device: closing it closes the sound stream and the
// connection to the sound server. Touches the sound stream.
#include "platform/fmodSystem.h"

#include "sound/ofSoundStream.h"

extern "C" FMOD_RESULT FMOD_System_Close(FMOD_SYSTEM* system) {
    (void)system;
    ofSoundStreamClose();
    return FMOD_OK;
}
