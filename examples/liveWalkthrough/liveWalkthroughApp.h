// A first live edit, step by step. Build and start its live program:
//     cmake --build build --target liveWalkthrough-live && build/examples/liveWalkthrough-live &
// then edit liveWalkthroughApp.cpp and save after each step; each change shows
// in about half a second, with the clock and the object kept:
//   1. In draw, change kColour's 0xff8040 to 0x40c0ff: the circles turn blue.
//   2. Change kCount from 12 to 40: more circles, same motion.
//   3. Add `ofNoFill();` at the top of draw: outlines; `ofFill();` undoes it.
//   4. Make a typo and save: the error shows over the frame; fix it and save.
//   5. In the header, give `spin` a new initial value: nothing changes, since
//      the running object keeps its members; press F5 for a fresh object.
#pragma once

#include "rings.h"

class liveWalkthroughApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    float spin = 1.0f;  // turns per ten seconds
};
