// A sketch that reports its lifecycle on standard output, one line a step,
// for the end-to-end tests of the ways a program can end.

#include <Poco/Delegate.h>

#include <cstdio>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "events/ofEvents.h"

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class LifecycleProbe : public ofBaseApp {
public:
    LifecycleProbe() { ofEvents.exit += Poco::delegate(this, &LifecycleProbe::onExitEvent); }
    ~LifecycleProbe() override {  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
        ofEvents.exit -= Poco::delegate(this, &LifecycleProbe::onExitEvent);
        say("destroyed");
    }
    void setup() override { say("setup"); }
    void draw() override {
        if (!drew) say("first frame");
        drew = true;
    }
    void keyPressed(int key) override {
        if (key == 27) say("escape");
    }
    void exit() override { say("exit"); }
    void onExitEvent(const void*, ofEventArgs&) { say("exit event"); }

private:
    bool drew = false;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new LifecycleProbe());
    return 0;
}
