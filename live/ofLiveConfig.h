// ofLiveConfig: what the build tells a sketch's live host about the sketch:
// its name, the module the build makes of its code, the build command and the
// folders to watch. Declarations only; add_sketch writes one per sketch.
#pragma once

struct ofLiveConfig {
    const char* sketchName;
    const char* modulePath;           // the sketch's code as a loadable module
    const char* const* buildCommand;  // argv of the command that rebuilds it, null-terminated
    const char* const* watchDirs;     // folders of the sketch's sources, null-terminated
};

// Defined in the file add_sketch generates for NAME-live.
extern const ofLiveConfig ofLiveSketchConfig;
