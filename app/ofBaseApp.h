// ofBaseApp, the base class of every application. The window calls these
// callbacks; every default does nothing, so a sketch overrides only what it
// needs. Header only; its destructor tells the sound stream.
#pragma once

class ofBaseApp;
// Defined by the sound stream (sound/ofSoundStream.cpp).
void ofSoundStreamDetachApp(ofBaseApp* app);

class ofBaseApp {
public:
    ofBaseApp() : mouseX(0), mouseY(0) {}
    // An application that goes (a live reload's old object, say) is called
    // from the audio thread no more.
    virtual ~ofBaseApp() { ofSoundStreamDetachApp(this); }

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void windowResized(int /*w*/, int /*h*/) {}

    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}

    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
    // Two distinct callbacks, both called on a release (the three-argument one first).
    virtual void mouseReleased() {}
    virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}
    // The wheel, after the press of its button: one notch is 1. scrollY is
    // +1 up and -1 down; scrollX is -1 left and +1 right (a tilting wheel).
    virtual void mouseScrolled(int /*x*/, int /*y*/, float /*scrollX*/, float /*scrollY*/) {}

    virtual void audioReceived(float* /*input*/, int /*bufferSize*/, int /*nChannels*/) {}
    virtual void audioRequested(float* /*output*/, int /*bufferSize*/, int /*nChannels*/) {}

    // Last mouse position the window reported, in window pixels.
    int mouseX;
    int mouseY;
};
