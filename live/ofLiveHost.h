// ofLiveHost: the application the runner runs under NAME-live. It forwards
// every callback to the sketch object, and between frames swaps in the code
// of each good build: the same object with the new code when its layout is
// unchanged, else a new object whose setup runs. New code runs under the
// crash guard until it has drawn some frames, with the last good build kept
// loaded to go back to. Touches the sketch, its modules, the core events'
// listeners, the overlay and standard error.
#pragma once

#include <string>

#include "app/ofBaseApp.h"
#include "live/ofLiveBuilder.h"
#include "live/ofLiveGuard.h"
#include "live/ofLiveLayout.h"
#include "live/ofLiveOverlay.h"

class ofLiveModule;

// One build's code as it runs: its module, the sketch object it drives (its
// own, or one kept from an earlier build), and what the build says of the class.
struct ofLiveCode {
    ofLiveModule* module = nullptr;
    ofBaseApp* app = nullptr;
    void* vtable = nullptr;  // the object's virtual table pointer under this code
    std::string className;
    ofLiveLayout layout;
};

class ofLiveHost : public ofBaseApp {
public:
    // New code runs under the guard, with the build before it kept loaded,
    // until it has drawn this many frames and this much time has passed.
    static constexpr int kProvingFrames = 30;
    static constexpr double kProvingSeconds = 1.0;

    ofLiveHost(ofLiveBuilder& builder, ofLiveCode first, const std::string& startMessage);
    ~ofLiveHost() override;
    ofLiveHost(const ofLiveHost&) = delete;
    ofLiveHost& operator=(const ofLiveHost&) = delete;

    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;
    void windowResized(int w, int h) override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased() override;
    void mouseReleased(int x, int y, int button) override;
    void mouseScrolled(int x, int y, float scrollX, float scrollY) override;
    void audioReceived(float* input, int bufferSize, int nChannels) override;
    void audioRequested(float* output, int bufferSize, int nChannels) override;

    // The C++ name of an object's dynamic class, as pahole spells it.
    static std::string className(const ofBaseApp& app);

private:
    // Runs a sketch callback under the guard; on a fault goes back or ends.
    template <class F>
    void run(const char* callName, F&& f);

    void apply(ofLiveBuild& build);
    void goBack(const char* callName, const ofLiveFault& fault);
    void releasePrevious();
    [[noreturn]] void endOn(const char* callName, const ofLiveFault& fault);

    ofLiveBuilder& builder;
    ofLiveCode current;
    ofLiveCode previous;  // the last good build, while current is new
    bool proving = false;
    bool objectKept = false;  // current drives previous's object
    int goodFrames = 0;
    double provingSince = 0.0;
    bool reportPending = false;
    double savedAt = 0.0;
    double buildSeconds = 0.0;
    ofLiveOverlay overlay;
    // A shader build's error over the frame, as a failed build's is.
    void showShaderError();
    std::string shaderError;  // the one last put on the overlay
};

template <class F>
void ofLiveHost::run(const char* callName, F&& f) {
    current.app->mouseX = mouseX;
    current.app->mouseY = mouseY;
    const ofLiveFault fault = ofLiveGuard::call(proving, callName, f);
    if (!fault.failed()) return;
    if (proving) {
        goBack(callName, fault);
    } else {
        endOn(callName, fault);
    }
}
