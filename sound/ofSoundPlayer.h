#pragma once

extern bool bFmodInitialized;  // the sound system is open

class ofSoundPlayer {
public:
    // Closes the sound system if it is open.
    static void closeFmod();
};
