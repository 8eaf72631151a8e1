// The entry point of every NAME-live program: builds the sketch's code once,
// opens the window through the sketch's own main, runs the sketch under the
// live host, and from then on rebuilds on each save in the background.
// Touches the sketch's build tree (through its build command), a temporary
// folder for the loaded copies, the runner and standard error.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "live/ofLiveBuilder.h"
#include "live/ofLiveConfig.h"
#include "live/ofLiveGuard.h"
#include "live/ofLiveHost.h"
#include "live/ofLiveModule.h"
#include "live/ofLiveRebuild.h"
#include "live/ofLiveWatchdog.h"
#include "live/ofLiveWindowState.h"

namespace {

ofLiveBuilder* theBuilder = nullptr;
std::string copiesDir;

// At exit: the copies of builds that were never loaded, and their folder.
void removeCopies() {
    if (DIR* d = opendir(copiesDir.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                (void)unlink((copiesDir + "/" + e->d_name).c_str());
            }
        }
        closedir(d);
    }
    (void)rmdir(copiesDir.c_str());
}

void rebuildFromSketch() {
    if (theBuilder != nullptr) theBuilder->requestRebuild();
}

std::vector<std::string> list(const char* const* items) {
    std::vector<std::string> out;
    for (; *items != nullptr; items++) out.emplace_back(*items);
    return out;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s-live: %s\n", ofLiveSketchConfig.sketchName, message.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const ofLiveConfig& config = ofLiveSketchConfig;
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0) {
            std::printf(
                "usage: %s-live\n"
                "Runs the sketch %s in its window and rebuilds its code on each save of its sources,\n"
                "swapping the new code in between two frames. F5 rebuilds and runs setup again.\n",
                config.sketchName, config.sketchName);
            return 0;
        }
        std::fprintf(stderr, "%s-live: unknown argument '%s' (it takes none; --help says more)\n", config.sketchName,
                     argv[1]);
        return 2;
    }

    std::string tmpl = std::string(P_tmpdir) + "/" + config.sketchName + "-live-XXXXXX";
    if (const char* t = std::getenv("TMPDIR")) tmpl = std::string(t) + "/" + config.sketchName + "-live-XXXXXX";
    if (mkdtemp(&tmpl[0]) == nullptr) fail("cannot make a folder for the loaded builds: " + tmpl);
    const std::string copies = tmpl;
    copiesDir = copies;
    // Registered before the runner's exit sequence, so it runs after it.
    (void)std::atexit(removeCopies);

    // Static: the runner and the exit sequence use both until the process ends.
    static ofLiveBuilder builder(list(config.buildCommand), config.modulePath, copies);
    static ofAppGlutWindow window;
    theBuilder = &builder;

    ofLiveGuard::install();
    ofLiveBuild first = builder.buildNow(false);
    if (!first.ok) {
        std::fprintf(stderr, "%s", first.output.c_str());
        fail("the sketch does not build: " + first.firstError);
    }

    std::string error;
    ofLiveModule* module = ofLiveModule::load(first.modulePath, first.number, error);
    if (module == nullptr) fail("cannot load the sketch's code: " + error);

    // The sketch's main opens the window (this one, through the override) and
    // hands its application over.
    ofSetWindowOverride(&window);
    ofBaseApp* app = nullptr;
    const ofLiveFault fault = ofLiveGuard::call(false, "main", [&] { app = module->makeApp(error); });
    if (fault.failed()) fail("the sketch's main failed: " + fault.describe());
    if (app == nullptr) fail(error);

    ofLiveCode code;
    code.module = module;
    code.app = app;
    code.vtable = *reinterpret_cast<void**>(app);
    code.className = ofLiveHost::className(*app);
    std::string layoutError;
    code.layout = ofLiveReadLayout(first.modulePath, code.className, layoutError);
    (void)unlink(first.modulePath.c_str());
    if (!code.layout.known()) {
        std::fprintf(stderr, "%s-live: %s; every reload will make a new object\n", config.sketchName,
                     layoutError.c_str());
    }
    builder.setLayoutClass(code.className);

    if (!builder.start(list(config.watchDirs), error)) fail(error);
    // Stopped by its destructor, after the exit sequence.
    static ofLiveWatchdog watchdog(5000);
    watchdog.start();
    ofSetLiveRebuildHandler(rebuildFromSketch);
    std::fprintf(stderr, "live: %s running build %d; watching its sources\n", config.sketchName, first.number);

    // The runner owns the host from here and deletes it at exit.
    ofRunApp(new ofLiveHost(builder, code, ""));
    return 0;
}
