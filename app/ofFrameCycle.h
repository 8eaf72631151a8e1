// The steps of a frame that every window runs, whatever presents the result.
// Touches the application, the core events, the current renderer, the
// frame-drawn listeners and the counters the calling window passes in;
// presenting the frame is the window's own.
#pragma once

class ofBaseApp;

// Told when a frame is drawn and about to be presented (swapped or read back):
// the render target still holds exactly what will be shown, so this is the
// place to copy it. Called on the drawing thread with the GL context current.
class ofFrameDrawnListener {
public:
    virtual ~ofFrameDrawnListener() {}
    // frameNum: the frame's number, as getFrameNum() reports while it is drawn.
    virtual void frameDrawn(int frameNum) = 0;
};

// Up to kMaxFrameDrawnListeners listeners, told in the order they were
// added; adding one twice keeps one entry. The runtime does not own them.
// Add returns false (and logs an error) when the list is full.
constexpr int kMaxFrameDrawnListeners = 16;
bool ofAddFrameDrawnListener(ofFrameDrawnListener* listener);
void ofRemoveFrameDrawnListener(ofFrameDrawnListener* listener);

// The older one-slot form, kept for callers that set and clear one listener:
// replaces the listener this call set before (null just removes it), leaving
// those added with ofAddFrameDrawnListener alone.
void ofSetFrameDrawnListener(ofFrameDrawnListener* listener);

// Before the first frame: the application's setup and update, then the setup
// and update events.
void ofRunSetupStep(ofBaseApp* app);

// Before each frame: the mouse position becomes the previous one
// (ofGetPreviousMouseX), then the application's update and the update event.
void ofRunUpdateStep(ofBaseApp* app);

// Draws one frame into the current render target: viewport of the window
// size, the background clear under the auto-clear rules, the screen
// projection, the application's draw, the draw event, the clear that keeps
// the first frames after a resize blank without auto-clear, and the
// frame-drawn listener. frameCount and framesSinceResized are the window's
// counters before this frame. Without tellListeners the listeners are not
// told: the frame may be thrown away or drawn again (ofTellFrameDrawn tells
// them once it is kept).
void ofRunDrawStep(ofBaseApp* app, int frameCount, int framesSinceResized, bool setupScreen, bool tellListeners = true);

// The frame-drawn listeners of a frame drawn without them, and what they drew.
void ofTellFrameDrawn(int frameCount);

// After the frame is presented: counts it since the last resize, measures the
// interval since the previous frame on the elapsed-time clock, smooths the
// frame rate and counts the frame.
void ofFinishFrame(int& framesSinceResized, int& frameCount, float& frameRate, double& lastFrameTime, float& timeThen);
