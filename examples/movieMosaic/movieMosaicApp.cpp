// The movie mosaic: the frame's pixels read back from the player each frame,
// sampled once per cell and channel, drawn as discs.
#include "movieMosaicApp.h"

#include <cmath>

// Starts the clip in setup, advances it in update and turns its current pixels into discs in draw.
// draw must find pixels before it calls channelAt, which reads them with no test of its own. The
// mouse changes cell and split, which the next draw picks up; the keys act on the player alone.
void movieMosaicApp::setup() {
    ofSetVerticalSync(true);
    ofSetFrameRate(60.0f);
    ofBackground(12, 12, 16);
    ofSetCircleResolution(20);
    if (movie.loadMovie("clip.mp4")) movie.play();
}

void movieMosaicApp::update() {
    movie.update();
}

int movieMosaicApp::channelAt(float x, float y, int channel) const {
    const unsigned char* px = movie.getPixels();
    const int w = movie.getWidth();
    const int h = movie.getHeight();
    int mx = static_cast<int>(x / static_cast<float>(ofGetWidth()) * static_cast<float>(w));
    int my = static_cast<int>(y / static_cast<float>(ofGetHeight()) * static_cast<float>(h));
    // Samples can fall outside the window, from the channel shift or the extra column and row, so
    // they are held to the movie's edge pixels.
    mx = mx < 0 ? 0 : (mx >= w ? w - 1 : mx);
    my = my < 0 ? 0 : (my >= h ? h - 1 : my);
    return px[(my * w + mx) * 4 + channel];
}

void movieMosaicApp::draw() {
    if (movie.getPixels() == nullptr) {
        ofSetColor(255, 255, 255);
        ofDrawBitmapString("examples/movieMosaic/data/clip.mp4 did not load", 20, 30);
        return;
    }
    // The breathing moves the offset between 1 and 11 pixels.
    const float offset = split >= 0.0f ? split : 6.0f + 5.0f * std::sin(ofGetElapsedTimef() * 1.7f);
    // One more than fit whole, to cover a partly visible last cell: 1000 / 16 gives 62, so 63
    // columns.
    const int cols = static_cast<int>(static_cast<float>(ofGetWidth()) / cell) + 1;
    const int rows = static_cast<int>(static_cast<float>(ofGetHeight()) / cell) + 1;
    for (int row = 0; row < rows; row++) {
        const float y = (static_cast<float>(row) + 0.5f) * cell;
        for (int col = 0; col < cols; col++) {
            const float x = (static_cast<float>(col) + 0.5f) * cell;
            const int r = channelAt(x - offset, y, 0);
            const int g = channelAt(x, y + offset * 0.5f, 1);
            const int b = channelAt(x + offset, y, 2);
            const float bright = static_cast<float>(r + g + b) / (3.0f * 255.0f);
            ofSetColor(r, g, b);
            // The radius goes from 0.2 of a cell for black to 0.55 for white, where neighbouring
            // discs overlap.
            ofCircle(x, y, cell * (0.2f + 0.35f * bright));
        }
    }
}

void movieMosaicApp::keyPressed(int key) {
    if (key == ' ') movie.setPaused(!movie.isPaused());
    if (key == 'l') {
        movie.setLoopState(movie.getLoopState() == OF_LOOP_NORMAL ? OF_LOOP_PALINDROME : OF_LOOP_NORMAL);
    }
}

void movieMosaicApp::mouseMoved(int x, int y) {
    cell = 6.0f + 34.0f * static_cast<float>(x) / static_cast<float>(ofGetWidth());
    // Zero or more, which ends the breathing in draw.
    split = 24.0f * static_cast<float>(y) / static_cast<float>(ofGetHeight());
}
