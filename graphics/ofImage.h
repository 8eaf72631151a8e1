// Images: RGBA8 pixels in memory, read from and written to files, grabbed from
// the window and drawn as a texture; and FreeImage's lifetime in the runtime,
// started on first use, released by the exit sequence's image shutdown hook.
#pragma once

#include <string>
#include <vector>

// Initialises FreeImage once; later calls do nothing until ofCloseFreeImage.
void ofInitFreeImage();

// Releases the image codec system if it was initialised.
void ofCloseFreeImage();

class ofImage {
public:
    ofImage() = default;
    ~ofImage();
    ofImage(const ofImage&) = delete;  // the GL texture has one owner
    ofImage& operator=(const ofImage&) = delete;

    // PNG, JPEG, ... in the format the file's contents name, from a regular
    // file (relative paths are from the working folder). Refused: pictures
    // wider or taller than 16384 pixels (ofMaxImageSide, told by the header
    // before anything is decoded), truncated or damaged data. On failure logs
    // one error line naming the file, returns false and keeps the image as it
    // was.
    bool loadImage(const std::string& path);
    // In the format of path's extension.
    bool saveImage(const std::string& path) const;

    // Copies the window's w x h pixels whose top-left corner is (x, y) from the
    // buffer being drawn. A size of 0 or less leaves an empty image.
    void grabScreen(int x, int y, int w, int h);

    // rgba: w * h * 4 bytes, top row first.
    void setFromPixels(const unsigned char* rgba, int w, int h);
    const unsigned char* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // Top-left corner at (x, y), at its own size or w x h (a negative size
    // mirrors it), tinted by the current colour: white shows it as it is.
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);

private:
    void upload();

    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    unsigned int texture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    bool bTextureStale = true;
};
