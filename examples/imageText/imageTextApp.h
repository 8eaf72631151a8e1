// An image made at run time from noise, turned and scaled with transforms,
// with bitmap-text labels, a star polygon and a snapshot of the window.
//   g      grab the window's centre into the thumbnail at the top right
//          (done once by itself at frame 30)
//   s      save the thumbnail as imageText-grab.png in the current folder
//   f      filled or outlined shapes
#pragma once

#include "rings.h"

class imageTextApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;

private:
    ofImage tile;
    ofImage grab;
    bool filled = true;
    bool grabNext = false;
    char status[64] = "g: grab  s: save  f: fill";
};
