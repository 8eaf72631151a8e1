// Prints what the runtime's events do with Poco's delegates, the way the
// runtime and sketches use them (ofEvent, Poco::delegate on member
// functions, adding, notifying and removing), so that the desktop build
// (the system's Poco) and the browser build (the wasm Poco Foundation of
// scripts/web-deps, under node) can be compared byte for byte. Touches
// stdout only.
#include <Poco/Delegate.h>

#include <cstdio>

#include "events/ofEvents.h"

namespace {

struct Listener {
    const char* name;
    int calls = 0;
    void onMouse(ofMouseEventArgs& a) {
        calls++;
        std::printf("  %s: mouse %d %d button %d\n", name, a.x, a.y, a.button);
    }
    void onKey(ofKeyEventArgs& a) {
        calls++;
        std::printf("  %s: key %d\n", name, a.key);
    }
};

}  // namespace

int main() {  // NOLINT(bugprone-exception-escape): Poco throws only if its mutex fails; then ending is right
    ofEvent<ofMouseEventArgs> mouse;
    ofEvent<ofKeyEventArgs> key;
    Listener a{"a"}, b{"b"}, c{"c"};
    mouse += Poco::delegate(&a, &Listener::onMouse);
    mouse += Poco::delegate(&b, &Listener::onMouse);
    mouse += Poco::delegate(&c, &Listener::onMouse);
    // Poco keeps a delegate added twice twice; a removal takes the first.
    mouse += Poco::delegate(&b, &Listener::onMouse);
    key += Poco::delegate(&c, &Listener::onKey);

    ofMouseEventArgs m{10, 20, 0};
    std::printf("three listeners, in the order added:\n");
    mouse.notify(nullptr, m);
    mouse -= Poco::delegate(&b, &Listener::onMouse);
    m = {30, 40, 2};
    std::printf("b removed:\n");
    mouse.notify(nullptr, m);
    ofKeyEventArgs k{256 + 100};
    std::printf("a special key:\n");
    key.notify(nullptr, k);
    mouse.disable();
    std::printf("disabled: nothing\n");
    mouse.notify(nullptr, m);
    mouse.enable();
    mouse.clear();
    std::printf("cleared: nothing\n");
    mouse.notify(nullptr, m);
    std::printf("calls %d %d %d, empty %d\n", a.calls, b.calls, c.calls, mouse.empty() ? 1 : 0);
    return 0;
}
