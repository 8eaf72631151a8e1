// A movie drawn as a mosaic: each cell a disc coloured by the movie's pixels,
// its red, green and blue read from places pulled apart, so that edges split
// into colour fringes; the disc's size follows the cell's brightness.
//   mouse x     cell size
//   mouse y     how far the channels split (by itself it breathes)
//   space       pause / play
//   l           loop normally / back and forth
#pragma once

#include "rings.h"

class movieMosaicApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;

private:
    // The movie's pixel nearest (x, y) in window coordinates, one channel.
    int channelAt(float x, float y, int channel) const;

    ofVideoPlayer movie;
    float cell = 16.0f;
    float split = -1.0f;  // until the mouse moves: breathing with time
};
