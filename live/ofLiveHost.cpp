// The live host's swap logic. A build is taken between frames, at the start
// of update, on the drawing thread: load it, let its main make an object,
// then either give the running object the new virtual table (same class, same
// layout, nothing of the old code left in it) or run setup on the new object.
// The old build stays loaded until the new one has drawn kProvingFrames
// frames; a fault before that goes back to it.
#include "live/ofLiveHost.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "app/ofAppRunner.h"
#include "events/ofKeys.h"
#include "graphics/ofShader.h"
#include "live/ofLiveListeners.h"
#include "live/ofLiveModule.h"
#include "live/ofLiveWindowState.h"

namespace {

void* vtableOf(const ofBaseApp* app) {
    return *reinterpret_cast<void* const*>(app);
}

void setVtable(ofBaseApp* app, void* vtable) {
    *reinterpret_cast<void**>(app) = vtable;
}

// The offset of the first word in the object, after its virtual table
// pointer, that points into the module, or 0 when none does: such an object
// holds the old code's data (a string literal, a function, a virtual table
// of a member) and cannot outlive it.
size_t pointerInto(const ofBaseApp* app, size_t size, const ofLiveModule& module) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(app);
    for (size_t at = sizeof(void*); at + sizeof(void*) <= size; at += alignof(void*)) {
        void* word = nullptr;
        std::memcpy(&word, bytes + at, sizeof(word));
        if (module.contains(word)) return at;
    }
    return 0;
}

}  // namespace

ofLiveHost::ofLiveHost(ofLiveBuilder& b, ofLiveCode first, const std::string& startMessage)
    : builder(b), current(std::move(first)) {
    if (!startMessage.empty()) overlay.show(startMessage);
    // Shader files edited while running are rebuilt at their next begin.
    ofShaderSetWatching(true);
}

ofLiveHost::~ofLiveHost() {
    builder.stop();
    const ofLiveFault fault = ofLiveGuard::call(false, "destructor", [this] { delete current.app; });
    if (fault.failed()) std::fprintf(stderr, "live: the sketch's destructor failed: %s\n", fault.describe().c_str());
    if (proving && !objectKept) delete previous.app;
    // The modules stay loaded: the process is ending, and the C library runs
    // their static destructors in order.
    for (ofLiveModule* m : {current.module, previous.module}) {
        if (m == nullptr) continue;
        m->leak();
        delete m;
    }
}

std::string ofLiveHost::className(const ofBaseApp& app) {
    const char* mangled = typeid(app).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain != nullptr) ? plain : mangled;
    std::free(plain);
    return name;
}

void ofLiveHost::setup() {
    run("setup", [this] { current.app->setup(); });
}

void ofLiveHost::update() {
    if (reportPending) {
        reportPending = false;
        const double now = ofLiveBuilder::realtimeNow();
        std::fprintf(stderr,
                     "live: build %d drew its first frame (frame %d), %.3f s after the save (the build %.3f s); "
                     "drawn at %.6f\n",
                     current.module->number(), ofGetFrameNum() - 1, now - savedAt, buildSeconds, now);
    }
    if (proving && goodFrames >= kProvingFrames && ofLiveBuilder::realtimeNow() - provingSince >= kProvingSeconds) {
        releasePrevious();
    }
    ofLiveBuild build;
    if (builder.take(build)) apply(build);
    run("update", [this] { current.app->update(); });
}

void ofLiveHost::draw() {
    run("draw", [this] { current.app->draw(); });
    if (proving) goodFrames++;
    showShaderError();
    overlay.draw();
}

void ofLiveHost::showShaderError() {
    // Compared every frame, copied only when it changes; a build's message
    // on show stays until it goes, and the shader's error then shows.
    const std::string& error = ofShaderGetLiveError();
    if (error == shaderError && (error.empty() || overlay.showing())) return;
    if (!error.empty()) {
        if (!overlay.showing() || overlay.text() == shaderError) overlay.show(error);
    } else if (overlay.showing() && overlay.text() == shaderError) {
        overlay.clear();
    }
    shaderError = error;
}

void ofLiveHost::exit() {
    run("exit", [this] { current.app->exit(); });
}

void ofLiveHost::windowResized(int w, int h) {
    run("windowResized", [&] { current.app->windowResized(w, h); });
}

void ofLiveHost::keyPressed(int key) {
    if (key == OF_KEY_F5) {
        std::fprintf(stderr, "live: F5: rebuilding, then setup runs again\n");
        builder.requestRebuild();
        return;
    }
    run("keyPressed", [&] { current.app->keyPressed(key); });
}

void ofLiveHost::keyReleased(int key) {
    if (key == OF_KEY_F5) return;
    run("keyReleased", [&] { current.app->keyReleased(key); });
}

void ofLiveHost::mouseMoved(int x, int y) {
    run("mouseMoved", [&] { current.app->mouseMoved(x, y); });
}

void ofLiveHost::mouseDragged(int x, int y, int button) {
    run("mouseDragged", [&] { current.app->mouseDragged(x, y, button); });
}

void ofLiveHost::mousePressed(int x, int y, int button) {
    run("mousePressed", [&] { current.app->mousePressed(x, y, button); });
}

void ofLiveHost::mouseReleased() {
    run("mouseReleased", [this] { current.app->mouseReleased(); });
}

void ofLiveHost::mouseReleased(int x, int y, int button) {
    run("mouseReleased", [&] { current.app->mouseReleased(x, y, button); });
}

void ofLiveHost::mouseScrolled(int x, int y, float scrollX, float scrollY) {
    run("mouseScrolled", [&] { current.app->mouseScrolled(x, y, scrollX, scrollY); });
}

void ofLiveHost::audioReceived(float* input, int bufferSize, int nChannels) {
    run("audioReceived", [&] { current.app->audioReceived(input, bufferSize, nChannels); });
}

void ofLiveHost::audioRequested(float* output, int bufferSize, int nChannels) {
    run("audioRequested", [&] { current.app->audioRequested(output, bufferSize, nChannels); });
}

void ofLiveHost::apply(ofLiveBuild& build) {
    if (!build.ok) {
        std::fprintf(stderr, "live: build %d failed; the last good code keeps running\n%s", build.number,
                     build.output.c_str());
        overlay.show(build.firstError);
        return;
    }
    // A build that arrives while the one before is still proving itself
    // takes over from it: that one has run without a fault so far.
    if (proving) releasePrevious();

    std::string error;
    ofLiveModule* module = ofLiveModule::load(build.modulePath, build.number, error);
    if (module == nullptr) {
        (void)unlink(build.modulePath.c_str());
        std::fprintf(stderr, "live: build %d does not load: %s\n", build.number, error.c_str());
        overlay.show("cannot load build " + std::to_string(build.number) + ": " + error);
        return;
    }

    // The new main constructs a window object, whose constructor resets the
    // window's state: the frame count, the rate. They are put back.
    const ofLiveWindowState window = ofLiveWindowState::save();
    ofBaseApp* fresh = nullptr;
    const ofLiveFault fault = ofLiveGuard::call(true, "main", [&] { fresh = module->makeApp(error); });
    window.restore();
    if (fault.failed() || fresh == nullptr) {
        ofSetRunAppHandler(nullptr);
        const std::string why = fault.failed() ? fault.describe() : error;
        std::fprintf(stderr, "live: build %d failed making the sketch object (%s); the last good code keeps running\n",
                     build.number, why.c_str());
        overlay.show("build " + std::to_string(build.number) + " failed in main: " + why);
        (void)unlink(build.modulePath.c_str());
        // Whatever its constructor managed to add must not call into it.
        ofLiveRemoveListeners(*module);
        if (fault.failed()) module->leak();
        delete module;
        return;
    }

    ofLiveCode next;
    next.module = module;
    next.className = className(*fresh);
    next.vtable = vtableOf(fresh);
    next.layout = build.layout;
    if (next.className != current.className) {
        next.layout = ofLiveReadLayout(build.modulePath, next.className, build.layoutError);
    }
    (void)unlink(build.modulePath.c_str());

    // Why the running object cannot take the new code; empty when it can.
    std::string why;
    const int listeners = ofLiveCountListeners(*current.module);
    if (build.setupAgain) {
        why = "a rebuild with setup was asked for";
    } else if (next.className != current.className) {
        why = "the sketch's class is now " + next.className + ", was " + current.className;
    } else if (!next.layout.known() || !current.layout.known()) {
        why = "the class's layout is not known (" + build.layoutError + ")";
    } else if (next.layout.text != current.layout.text) {
        why = "the layout of " + next.className + " changed (" +
              ofLiveDescribeLayoutChange(current.layout, next.layout) + ")";
    } else if (next.layout.vtablePointers != 1) {
        why = next.className + " has " + std::to_string(next.layout.vtablePointers) +
              " virtual table pointers; only a single one is swapped";
    } else if (listeners > 0) {
        why = "the old code's " + std::to_string(listeners) + " event listener(s) go with it";
    } else if (const size_t at = pointerInto(current.app, current.layout.size, *current.module)) {
        why = "the object holds a pointer into the old code (at byte " + std::to_string(at) + ")";
    }

    overlay.clear();
    previous = current;
    current = next;
    proving = true;
    goodFrames = 0;
    provingSince = ofLiveBuilder::realtimeNow();
    reportPending = true;
    savedAt = build.savedAt;
    buildSeconds = build.buildSeconds;
    const int removed = ofLiveRemoveListeners(*previous.module);

    if (why.empty()) {
        // Same layout: the object keeps its bytes and takes the new class's
        // virtual table; the fresh object only lent it.
        objectKept = true;
        current.app = previous.app;
        setVtable(current.app, current.vtable);
        std::fprintf(stderr, "live: build %d running; the sketch object is kept (layout unchanged)\n", build.number);
        const ofLiveFault gone = ofLiveGuard::call(true, "destructor", [fresh] { delete fresh; });
        if (gone.failed()) goBack("destructor", gone);
        return;
    }
    objectKept = false;
    current.app = fresh;
    std::fprintf(stderr, "live: build %d running; new sketch object, setup runs again: %s", build.number, why.c_str());
    if (removed > 0) std::fprintf(stderr, " (%d listener(s) of the old code removed)", removed);
    std::fprintf(stderr, "\n");
    run("setup", [this] { current.app->setup(); });
}

void ofLiveHost::goBack(const char* callName, const ofLiveFault& fault) {
    ofSetRunAppHandler(nullptr);
    std::fprintf(stderr, "live: build %d failed in the sketch's %s (%s); back to build %d\n", current.module->number(),
                 callName, fault.describe().c_str(), previous.module->number());
    overlay.show("build " + std::to_string(current.module->number()) + " failed in " + callName + ": " +
                 fault.describe());
    // Listeners the failed code added would call into code that is never run again.
    ofLiveRemoveListeners(*current.module);
    if (objectKept) {
        setVtable(current.app, previous.vtable);
    }
    // A new object of the failed build is left as it is: its destructor is the
    // failed code's. The module stays mapped for the same reason.
    current.module->leak();
    delete current.module;
    current = previous;
    previous = ofLiveCode();
    proving = false;
    objectKept = false;
    reportPending = false;
}

void ofLiveHost::releasePrevious() {
    if (!proving) return;
    proving = false;
    if (!objectKept && previous.app != nullptr) {
        const ofLiveFault fault = ofLiveGuard::call(false, "destructor", [this] { delete previous.app; });
        if (fault.failed()) {
            std::fprintf(stderr, "live: the old sketch object's destructor failed: %s\n", fault.describe().c_str());
        }
    }
    // Its destructor may have added or removed listeners; none may outlive its code.
    ofLiveRemoveListeners(*previous.module);
    const int unloaded = previous.module->number();
    delete previous.module;
    std::fprintf(stderr, "live: build %d has proved itself; build %d unloaded\n", current.module->number(), unloaded);
    previous = ofLiveCode();
    objectKept = false;
}

void ofLiveHost::endOn(const char* callName, const ofLiveFault& fault) {
    std::fprintf(stderr, "live: the sketch's %s failed (%s), in code with no earlier build to go back to; ending\n",
                 callName, fault.describe().c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
