// ofVectorFrame, one drawn frame as shapes in window pixels (origin top-left,
// y downward), the form the SVG and PDF writers take: the background, then
// each shape in drawing order with its colour as it shows on screen, and the
// distinct images the shapes draw. Header only; plain data.
#pragma once

#include <vector>

enum ofVectorShapeKind {
    OF_VECTOR_PATH = 0,  // straight segments: one or more contours
    OF_VECTOR_ELLIPSE,   // a true circle or ellipse
    OF_VECTOR_IMAGE      // RGBA pixels placed by an affine map
};

struct ofVectorShape {
    ofVectorShapeKind kind = OF_VECTOR_PATH;
    // Filled (no stroke) or outlined (no fill): never both.
    bool filled = true;
    // 0..1; the alpha is the one blending shows (1 with blending off).
    float color[4] = {1, 1, 1, 1};
    float lineWidth = 1.0f;

    // Paths: x, y per vertex; contour k runs from vertex starts[k] to the next
    // start (or the end). Closed contours join their last vertex to the first.
    std::vector<float> xy;
    std::vector<int> starts;
    bool closed = true;
    bool evenOdd = false;  // the fill rule; otherwise non-zero

    // Ellipses: the centre, the radii along the axes and the first axis's
    // angle in degrees from the x axis (clockwise on screen, y being down).
    float cx = 0, cy = 0, rx = 0, ry = 0, angle = 0;

    // Images: the frame's image drawn (an index into its images), its size,
    // and the map from pixel (u, v) to window (a*u + c*v + e, b*u + d*v + f).
    int image = -1;
    int width = 0;
    int height = 0;
    float matrix[6] = {1, 0, 0, 1, 0, 0};
};

// Pixels drawn as an image: width x height RGBA8, top row first, tinted
// already. Kept once however often the frame draws them.
struct ofVectorImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

struct ofVectorFrame {
    int width = 0;  // pixels of the sketch
    int height = 0;
    bool hasBackground = false;
    float background[4] = {0, 0, 0, 1};
    std::vector<ofVectorShape> shapes;
    std::vector<ofVectorImage> images;  // each distinct one once
};
