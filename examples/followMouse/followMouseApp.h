#pragma once

#include "app/ofBaseApp.h"
#include "events/ofEvents.h"

// A trail of circles that follows the mouse.
//   drag      paint with a bigger brush
//   click     the trail flashes white (counted by a listener on mousePressed)
//   f         filled or outlined circles
//   s         smooth outlines on or off
//   t         full screen on or off
//   p         save the frame as followMouse-<frame>.png in the working folder
class followMouseApp : public ofBaseApp {
public:
    followMouseApp();
    ~followMouseApp() override;

    void setup() override;
    void draw() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;

    void onMousePressed(const void* sender, ofMouseEventArgs& args);

private:
    void addPoint(int x, int y, float radius);

    static constexpr int kTrail = 64;  // fixed storage: nothing is allocated per event
    float trailX[kTrail] = {};
    float trailY[kTrail] = {};
    float trailRadius[kTrail] = {};
    int head = 0;
    int count = 0;
    bool filled = true;
    bool smooth = false;
    int clicks = 0;
    int flashUntilFrame = -1;
};
