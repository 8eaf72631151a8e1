// An application and core-event listeners that log every callback they get.

#pragma once

#include <string>

#include "app/ofBaseApp.h"
#include "events/ofEvents.h"

// An application that records every callback into callLog, e.g.
// "app.mousePressed(3,4,2)".
class RecordingApp : public ofBaseApp {
public:
    ~RecordingApp() override;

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
};

// Listeners on every core event that record what they receive, e.g.
// "event.mousePressed(3,4,2)". Added on construction, removed on destruction.
class RecordingListeners {
public:
    RecordingListeners();
    ~RecordingListeners();  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails

    void onSetup(const void*, ofEventArgs&);
    void onUpdate(const void*, ofEventArgs&);
    void onDraw(const void*, ofEventArgs&);
    void onExit(const void*, ofEventArgs&);
    void onResized(const void*, ofResizeEventArgs&);
    void onKeyPressed(const void*, ofKeyEventArgs&);
    void onKeyReleased(const void*, ofKeyEventArgs&);
    void onMouseMoved(const void*, ofMouseEventArgs&);
    void onMouseDragged(const void*, ofMouseEventArgs&);
    void onMousePressed(const void*, ofMouseEventArgs&);
    void onMouseReleased(const void*, ofMouseEventArgs&);
    void onMouseScrolled(const void*, ofMouseScrollEventArgs&);

    bool sawNonNullSender = false;

private:
    void note(const void* sender, const std::string& entry);
};
