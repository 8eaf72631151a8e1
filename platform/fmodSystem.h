// The sound system's close call, in front of the sound device
// (sound/ofSoundDevice.h): the exit sequence calls it to close the device.
#pragma once

struct FMOD_SYSTEM;
typedef int FMOD_RESULT;

enum {
    FMOD_OK = 0
};

extern "C" FMOD_RESULT FMOD_System_Close(FMOD_SYSTEM* system);
