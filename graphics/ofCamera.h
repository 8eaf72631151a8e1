// ofCamera, a point of view for 3D drawing: where it stands, what it looks
// at, its field of view and clipping planes, perspective or orthographic.
// Between begin() and end() drawing units are the world's: y up, the camera's
// projection and view in force; end() puts back the frame's pixel projection
// and matrix. Touches the current renderer's matrices.
#pragma once

#include "graphics/ofMatrix4x4.h"
#include "utils/ofVec3f.h"

class ofCamera {
public:
    virtual ~ofCamera() = default;

    void setPosition(float x, float y, float z) { setPosition(ofVec3f(x, y, z)); }
    void setPosition(const ofVec3f& p);
    // Where it stands: by default on the z axis, at the distance from which
    // the plane z = 0 shows one unit a pixel (the frame's own scale).
    ofVec3f getPosition() const;
    // Looks at target, with up the way up on the screen (not along the view).
    void lookAt(const ofVec3f& target, const ofVec3f& up = ofVec3f(0, 1, 0));
    ofVec3f getTarget() const { return target; }
    ofVec3f getUpDir() const { return up; }

    // The vertical field of view in degrees (60 by default), for perspective.
    void setFov(float degrees) { fov = degrees; }
    float getFov() const { return fov; }
    // Nothing nearer or farther is drawn; by default a tenth and ten times
    // the distance to the target.
    void setNearClip(float distance) { nearClip = distance; }
    void setFarClip(float distance) { farClip = distance; }
    float getNearClip() const;
    float getFarClip() const;
    // Orthographic: parallel rays, one unit a pixel, whatever the distance.
    void enableOrtho() { ortho = true; }
    void disableOrtho() { ortho = false; }
    bool getOrtho() const { return ortho; }

    virtual void begin();
    void end();

    // The matrices begin() loads, for a w x h frame (GL's column-major order).
    ofMatrix4x4 getProjectionMatrix(int w, int h) const;
    ofMatrix4x4 getModelViewMatrix() const;

protected:
    ofVec3f position;
    bool positionSet = false;
    ofVec3f target;
    ofVec3f up{0, 1, 0};
    float fov = 60.0f;
    float nearClip = 0.0f;  // 0: from the distance
    float farClip = 0.0f;
    bool ortho = false;

private:
    ofMatrix4x4 savedProjection;
    bool active = false;
};
