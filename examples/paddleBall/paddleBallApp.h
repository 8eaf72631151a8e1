// A game: keep the ball up with the paddle. The mouse or the arrow keys move
// the paddle; until either is used it plays itself. Each miss costs a life,
// three misses start a new game. The ball moves a fixed step per frame, so a
// render of N frames is the same game every time.
//   left, right   move the paddle     space   serve again
#pragma once

#include "rings.h"

class paddleBallApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;

private:
    void serve();

    ofVec2f ball, velocity;
    float paddleX = 512.0f;
    bool autopilot = true;
    int score = 0, best = 0, lives = 3;
    char status[64] = "";
};
