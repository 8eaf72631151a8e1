// ofColor, a colour as four floats in 0..255 units (OpenGL gets 0..1).
// Header only.
#pragma once

class ofColor {
public:
    ofColor() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    ofColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    virtual ~ofColor() {}

    float r;
    float g;
    float b;
    float a;
};
