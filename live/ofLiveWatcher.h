// ofLiveWatcher: watches the sketch's source folders with inotify and says
// when a source file was saved. Touches only its inotify descriptor.
#pragma once

#include <string>
#include <vector>

class ofLiveWatcher {
public:
    ofLiveWatcher() = default;
    ~ofLiveWatcher();
    ofLiveWatcher(const ofLiveWatcher&) = delete;
    ofLiveWatcher& operator=(const ofLiveWatcher&) = delete;

    // Watches each folder (not their subfolders). False, with the reason in
    // error, when inotify or a folder cannot be watched.
    bool watch(const std::vector<std::string>& dirs, std::string& error);

    // Waits up to timeoutMs for a source file to be written or moved into
    // place; true when one was. Reads every event queued by then.
    bool waitForChange(int timeoutMs);

    // Whether a file name is one whose saving means rebuilding: C and C++
    // sources and headers, not editors' backup and swap files.
    static bool isSourceName(const std::string& name);

private:
    int fd = -1;
};
