// ofLiveModule: one loaded build of the sketch's code. Opens the module with
// dlopen, knows the address range it occupies and calls its main, which (with
// the runner's handler set) makes the sketch object and hands it back.
// Touches the dynamic loader and the runner's run-app handler.
#pragma once

#include <cstdint>
#include <string>

class ofBaseApp;

class ofLiveModule {
public:
    ~ofLiveModule();
    ofLiveModule(const ofLiveModule&) = delete;
    ofLiveModule& operator=(const ofLiveModule&) = delete;

    // Loads the module at path, resolving every symbol now (against the
    // runtime in the host). Null, with dlerror's text in error, on failure.
    static ofLiveModule* load(const std::string& path, int number, std::string& error);

    // Calls the module's main; returns the application it handed to
    // ofRunApp, or null (with the reason) when it made none.
    ofBaseApp* makeApp(std::string& error);

    // Whether p points into the module's code or data.
    bool contains(const void* p) const;

    // Keeps the module mapped for good: code that faulted is never run again,
    // but its static destructors would be, by dlclose.
    void leak() { leaked = true; }

    const std::string& path() const { return file; }
    int number() const { return buildNumber; }

private:
    ofLiveModule() = default;

    void* handle = nullptr;
    std::string file;
    int buildNumber = 0;
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool leaked = false;
};
