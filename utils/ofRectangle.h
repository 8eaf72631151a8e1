// ofRectangle, an axis-aligned rectangle of floats: top-left corner x, y (y
// downward, as drawing units) and its width and height. Header only.
#pragma once

class ofRectangle {
public:
    ofRectangle() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    ofRectangle(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    float x;
    float y;
    float width;
    float height;
};
