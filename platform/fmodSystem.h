// The sound system's close call. This program never opens a sound back-end,
// so the stand-in only has to exist for the exit sequence.
#pragma once

struct FMOD_SYSTEM;
typedef int FMOD_RESULT;

enum {
    FMOD_OK = 0
};

extern "C" FMOD_RESULT FMOD_System_Close(FMOD_SYSTEM* system);
