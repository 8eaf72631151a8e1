// A tree of 2^11 branches drawn with transforms alone: each branch is a
// push, a turn, a line, a move to its tip and a pop. The wind sways it with
// time; the mouse's x opens or closes the fork. Its frames depend on the time
// (and the mouse) alone.
#pragma once

#include "rings.h"

class recursiveTreeApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;

private:
    void branch(float length, int depth, float t);

    float fork = 24.0f;  // degrees between a branch and each of its two children
};
