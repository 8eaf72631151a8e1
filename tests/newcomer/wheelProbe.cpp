// A sketch that reports mouse buttons and the wheel on standard output, one
// line each, for the end-to-end test of the wheel through real X input.

#include <Poco/Delegate.h>

#include <cstdio>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "events/ofEvents.h"

namespace {

class WheelProbe : public ofBaseApp {
public:
    WheelProbe() { ofEvents.mouseScrolled += Poco::delegate(this, &WheelProbe::onScrolled); }
    ~WheelProbe() override {  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
        ofEvents.mouseScrolled -= Poco::delegate(this, &WheelProbe::onScrolled);
    }
    void draw() override {
        if (!drew) say("first frame");
        drew = true;
    }
    void mousePressed(int x, int y, int button) override { print("pressed", x, y, button); }
    void mouseReleased(int x, int y, int button) override { print("released", x, y, button); }
    void mouseScrolled(int x, int y, float scrollX, float scrollY) override {
        std::printf("scrolled %d %d %g %g\n", x, y, static_cast<double>(scrollX), static_cast<double>(scrollY));
        std::fflush(stdout);
    }
    void onScrolled(const void*, ofMouseScrollEventArgs& a) {
        std::printf("event %d %d %g %g\n", a.x, a.y, static_cast<double>(a.scrollX), static_cast<double>(a.scrollY));
        std::fflush(stdout);
    }

private:
    static void say(const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
    static void print(const char* what, int x, int y, int button) {
        std::printf("%s %d %d %d\n", what, x, y, button);
        std::fflush(stdout);
    }
    bool drew = false;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new WheelProbe());
}
