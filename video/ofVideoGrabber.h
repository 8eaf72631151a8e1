// Cameras through GStreamer: the devices its monitor finds (V4L2 and the
// like), and a test pattern (videotestsrc) listed as a device when the
// environment variable RINGS_TEST_CAMERA is set. Frames arrive on
// GStreamer's thread; update() takes the newest into RGBA8 pixels, drawn by
// the current renderer like an image. Touches GStreamer, the renderer, the
// log and the movie back-end's list.
#pragma once

#include <string>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "video/ofMovieBackend.h"

struct ofVideoDevice {
    int id = 0;
    std::string deviceName;
    bool bAvailable = true;
};

class ofVideoGrabber : private ofMovieSource {
public:
    ofVideoGrabber() = default;
    ~ofVideoGrabber() override;
    ofVideoGrabber(const ofVideoGrabber&) = delete;
    ofVideoGrabber& operator=(const ofVideoGrabber&) = delete;

    // The cameras there are now, ids from 0, the test pattern last. Logs
    // them too, one notice each, as "id: name".
    std::vector<ofVideoDevice> listDevices();
    // The camera initGrabber opens (0 by default).
    void setDeviceID(int id);

    // Opens the camera at w x h (scaled and converted by GStreamer). False
    // with one error line when there is no such camera or it does not start;
    // in a render, which has no camera time to follow, the render fails.
    bool initGrabber(int w, int h);
    void close();
    bool isInitialized() const { return pipeline != nullptr; }

    // Takes the newest frame, if one came since the last update. A camera
    // that fails or goes away mid-run is closed with one line.
    void update();
    bool isFrameNew() const { return frameNew; }

    void draw(float x, float y);
    void draw(float x, float y, float w, float h);
    const unsigned char* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    void closeSource() override;

    int deviceId = 0;
    void* pipeline = nullptr;  // GstElement*
    void* sink = nullptr;      // GstAppSink*, owned by the pipeline
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    ofTextureSlot texture;
    bool frameNew = false;
};
