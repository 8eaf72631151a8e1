// The sound player's one part in this runtime: the sound system's shutdown
// hook, which the exit sequence calls. Declarations only.
#pragma once

// The sound system is open. Nothing here sets it, so the hook does nothing; it
// keeps its place in the exit sequence all the same.
extern bool bFmodInitialized;

class ofSoundPlayer {
public:
    // Closes the sound system if it is open.
    static void closeFmod();
};
