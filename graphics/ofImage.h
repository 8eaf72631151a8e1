// Images: RGBA8 pixels in memory, read from and written to files, grabbed from
// the window and drawn by the current renderer.
#pragma once

#include <string>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofImageFile.h"

class ofImage {
public:
    ofImage() = default;
    ~ofImage();
    ofImage(const ofImage&) = delete;  // the renderer's copy has one owner
    ofImage& operator=(const ofImage&) = delete;

    // PNG, JPEG, ... in the format the file's contents name, from a regular
    // file (a relative path is resolved by ofToDataPath, utils/ofDataPath.h). Refused: pictures
    // wider or taller than 16384 pixels (ofMaxImageSide, told by the header
    // before anything is decoded), truncated or damaged data. On failure logs
    // one error line naming the file, returns false and keeps the image as it
    // was.
    bool loadImage(const std::string& path);
    // In the format of path's extension.
    bool saveImage(const std::string& path) const;

    // Copies the window's w x h pixels whose top-left corner is (x, y) from the
    // buffer being drawn. A size of 0 or less leaves an empty image; pixels
    // outside the frame are zeros.
    void grabScreen(int x, int y, int w, int h);

    // rgba: w * h * 4 bytes, top row first.
    void setFromPixels(const unsigned char* rgba, int w, int h);
    const unsigned char* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }

    // The renderer's copy of the pixels (for a shader's texture, say).
    ofTextureSlot& getTextureSlot() { return texture; }

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // Top-left corner at (x, y), or its centre after
    // ofSetRectMode(OF_RECTMODE_CENTER), at its own size or w x h (a negative
    // size mirrors it), tinted by the current colour: white shows it as it is.
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);

private:
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    ofTextureSlot texture;
};
