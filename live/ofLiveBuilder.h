// ofLiveBuilder: the live host's background thread. Waits for a save (the
// watcher) or a request, runs the sketch's build, copies the module it made
// to a file of its own, reads the class layout, and hands the result to the
// drawing thread. Never touches GL or the application.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "live/ofLiveLayout.h"
#include "live/ofLiveProcess.h"
#include "live/ofLiveWatcher.h"

struct ofLiveBuild {
    int number = 0;
    bool ok = false;
    bool setupAgain = false;  // asked for by F5 or ofLiveRebuild
    std::string output;       // everything the build printed
    std::string firstError;   // ofLiveFirstError of the output, when it failed
    std::string modulePath;   // the copy to load, when it succeeded
    ofLiveLayout layout;      // of the class last named by setLayoutClass
    std::string layoutError;
    double savedAt = 0.0;       // realtime seconds of the save (or request) that started it
    double buildSeconds = 0.0;  // the build command's run
};

class ofLiveBuilder {
public:
    // buildCommand: argv of the build; modulePath: the module it writes;
    // copyDir: an existing folder for the copies.
    ofLiveBuilder(std::vector<std::string> buildCommand, std::string modulePath, std::string copyDir);
    ~ofLiveBuilder();
    ofLiveBuilder(const ofLiveBuilder&) = delete;
    ofLiveBuilder& operator=(const ofLiveBuilder&) = delete;

    // Builds once on the calling thread (at start-up).
    ofLiveBuild buildNow(bool setupAgain);

    // Starts the thread, watching dirs. False, with the reason, when the
    // folders cannot be watched.
    bool start(const std::vector<std::string>& dirs, std::string& error);
    // Ends a build that is running (its whole process group) and the thread;
    // returns at once, whatever the build was doing.
    void stop();

    // From any thread: build now and run setup again when it is loaded.
    void requestRebuild();

    // The class whose layout later builds read.
    void setLayoutClass(const std::string& name);

    // Drawing thread, once per frame: a finished build, if there is one.
    // Costs one atomic load when there is none.
    bool take(ofLiveBuild& out);

    static double realtimeNow();

private:
    void run();

    std::vector<std::string> command;
    std::string module;
    std::string copies;
    ofLiveWatcher watcher;
    ofLiveCancel cancel;

    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool rebuildRequested = false;
    std::string layoutClass;
    int builds = 0;

    std::atomic<bool> ready{false};
    ofLiveBuild finished;
};
