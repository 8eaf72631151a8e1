// ofEasyCam, a camera the mouse turns about a target: left-drag orbits it,
// right-drag or the wheel zooms, middle-drag pans the target, a double-click
// puts everything back. It reads the mouse as the window reports it
// (app/ofInputState.h) at each begin(), and hears the wheel through
// ofEvents.mouseScrolled. Touches its own state.
#pragma once

#include "events/ofEvents.h"
#include "graphics/ofCamera.h"

class ofEasyCam : public ofCamera {
public:
    ofEasyCam();
    ~ofEasyCam() override;                 // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
    ofEasyCam(const ofEasyCam&) = delete;  // its listener is registered for this object
    ofEasyCam& operator=(const ofEasyCam&) = delete;

    // From the target (the frame's own scale by default).
    void setDistance(float distance);
    float getDistance() const;
    void setTarget(const ofVec3f& target);
    // Turned about the target, in degrees: yaw about the up axis, pitch
    // toward it (held within 89 degrees of level).
    void setOrbit(float yawDegrees, float pitchDegrees);
    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }
    // Distance, target and orbit back to where they started.
    void reset();

    void enableMouseInput() { mouseInput = true; }
    void disableMouseInput() { mouseInput = false; }

    void begin() override;

    // One notch of the wheel: up (positive) comes nearer.
    void scrolled(float scrollY);

private:
    void onScroll(ofMouseScrollEventArgs& args);
    void readMouse();
    void place();

    float distance = 0.0f;  // 0: the frame's own scale
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool mouseInput = true;
    // The mouse at the last begin(), and which buttons were held then.
    int lastX = 0, lastY = 0;
    bool held[3] = {false, false, false};
    int lastPressMillis = -100000;
};
