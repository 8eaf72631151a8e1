#pragma once

// Base class of every application. The window calls these callbacks; every
// default does nothing, so a sketch overrides only what it needs.
class ofBaseApp {
public:
    ofBaseApp() : mouseX(0), mouseY(0) {}
    virtual ~ofBaseApp() {}

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void windowResized(int w, int h) { (void)w; (void)h; }

    virtual void keyPressed(int key) { (void)key; }
    virtual void keyReleased(int key) { (void)key; }

    virtual void mouseMoved(int x, int y) { (void)x; (void)y; }
    virtual void mouseDragged(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mousePressed(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mouseReleased() {}
    virtual void mouseReleased(int x, int y, int button) { (void)x; (void)y; (void)button; }

    virtual void audioReceived(float* input, int bufferSize, int nChannels) {
        (void)input; (void)bufferSize; (void)nChannels;
    }
    virtual void audioRequested(float* output, int bufferSize, int nChannels) {
        (void)output; (void)bufferSize; (void)nChannels;
    }

    // Last mouse position the window reported, in window pixels.
    int mouseX;
    int mouseY;
};
