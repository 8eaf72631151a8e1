// The temporaries being written, in a table a signal handler can read: a
// hard exit removes them, and the parent of a job that was killed removes
// what the job left. Fixed slots in memory shared with forked children, so
// tracking allocates nothing. Touches only the paths it is given.
#pragma once

#include <sys/types.h>

#include <string>

// Puts the table in memory shared with the processes forked after the
// call (a parent then sees its jobs' temporaries). Call before forking;
// false when the memory cannot be had (tracking is then off).
bool ofShareTempFiles();

// One temporary, tracked from before it is created until it is renamed or
// removed. A full table tracks nothing (the writer still removes its own).
class ofTrackedTemp {
public:
    ofTrackedTemp() = default;
    ~ofTrackedTemp() { forget(); }
    ofTrackedTemp(const ofTrackedTemp&) = delete;
    ofTrackedTemp& operator=(const ofTrackedTemp&) = delete;

    // Call before creating the file.
    void track(const std::string& path);
    // The process writing the file, killed before the file is removed.
    void setWriter(pid_t pid);
    // Call once the file is renamed or removed.
    void forget();

private:
    int slot = -1;
};

// Async-signal-safe: kills the writers of, and unlinks, every temporary
// that process `owner` tracks, and frees their slots.
void ofRemoveTempFilesOf(pid_t owner);
