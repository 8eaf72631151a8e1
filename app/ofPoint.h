// ofPoint, three floats: the window's sizes and positions (z is 0). Header only.
#pragma once

class ofPoint {
public:
    ofPoint(float x_ = 0.0f, float y_ = 0.0f, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    virtual ~ofPoint() {}

    float x;
    float y;
    float z;
};
