// The core event registry: the event-argument records, ofEvent and the
// lifecycle and input events that the window fires after the application's own
// callbacks. Declarations only; ofEvents itself lives in app/ofAppRunner.cpp.
#pragma once

#include <Poco/FIFOEvent.h>

struct ofEventArgs {};

struct ofKeyEventArgs {
    int key;  // 0..255 for a plain key, GLUT special-key code + 256 otherwise
};

struct ofMouseEventArgs {
    int x;
    int y;
    int button;
};

// One notch of the wheel at (x, y): scrollY +1 up, -1 down; scrollX -1 left, +1 right.
struct ofMouseScrollEventArgs {
    int x;
    int y;
    float scrollX;
    float scrollY;
};

struct ofResizeEventArgs {
    int width;
    int height;
};

// Mirrors the arguments of the application's audio callbacks.
struct ofAudioEventArgs {
    float* buffer;
    int bufferSize;
    int nChannels;
};

template <class T>
class ofEvent : public Poco::FIFOEvent<T> {
public:
    ~ofEvent() override {}
};

class ofCoreEvents {
public:
    ofEvent<ofEventArgs> setup;
    ofEvent<ofEventArgs> update;
    ofEvent<ofEventArgs> draw;
    ofEvent<ofEventArgs> exit;

    ofEvent<ofResizeEventArgs> windowResized;

    ofEvent<ofKeyEventArgs> keyPressed;
    ofEvent<ofKeyEventArgs> keyReleased;

    ofEvent<ofMouseEventArgs> mouseMoved;
    ofEvent<ofMouseEventArgs> mouseDragged;
    ofEvent<ofMouseEventArgs> mousePressed;
    ofEvent<ofMouseEventArgs> mouseReleased;

    ofEvent<ofAudioEventArgs> audioReceived;
    ofEvent<ofAudioEventArgs> audioRequested;

    ofEvent<ofMouseScrollEventArgs> mouseScrolled;
};

// Defined by the runner.
extern ofCoreEvents ofEvents;
