// The offscreen window: a GL context through EGL with no window system,
// drawing into a framebuffer object and handing each finished frame to a
// render target. Touches EGL, GL, the fixed-step clock and the frame cycle.
#pragma once

#include <string>
#include <vector>

#include "app/ofAppBaseWindow.h"
#include "app/ofEGLPlatform.h"
#include "app/ofRendererKind.h"
#include "graphics/ofPixelFormat.h"
#include "utils/ofExactClock.h"
#include "utils/ofRandomState.h"

// What an offscreen run renders and where each finished frame goes.
class ofRenderTarget {
public:
    virtual ~ofRenderTarget() {}
    // Frames to render.
    virtual int frameCount() = 0;
    // The layout of the pixels receiveFrame gets; the window reads back
    // 8-bit RGBA alone and refuses to run for any other.
    virtual ofPixelFormat pixelFormat() { return OF_PIXELS_RGBA8; }
    // Elapsed milliseconds of frame `index` since the run's origin, 64-bit,
    // before the clock's 32-bit wrap (see utils/ofFixedStepClock.h).
    virtual long long frameMillis(int index) = 0;
    // The same time as an exact fraction of seconds, for movies that must
    // show the frame of that instant; by default the whole milliseconds.
    virtual ofExactTime frameTime(int index) {
        ofExactTime t;
        t.num = frameMillis(index);
        t.den = 1000;
        return t;
    }
    // Whether frame `index` is handed on. One that is not is drawn all the
    // same (the sketch's state goes on from frame to frame) but not read back.
    virtual bool wantsFrame(int /*index*/) { return true; }
    // Asked after each frame that is not handed on: false stops rendering
    // (an interrupt), as receiveFrame's false does.
    virtual bool goOn() { return true; }
    // Frame `index` drawn: pixelFormat(), rows top-down, width * height pixels,
    // valid during the call only. Return false to stop rendering early (an
    // error, an interrupt).
    virtual bool receiveFrame(int index, const unsigned char* rgba, int width, int height) = 0;
    // Frames drawn at a picture scale (ofAppEGLWindow::setPictureScale) come
    // band by band instead: rows y .. y + rows - 1 of frame `index`'s
    // pictureW x pictureH picture, RGBA8, top row first, valid during the call
    // only; bands arrive top to bottom. Return false to stop; a target that
    // takes no bands stops at once.
    virtual bool receiveBand(int /*index*/, const unsigned char* /*rgba*/, int /*y*/, int /*rows*/, int /*pictureW*/,
                             int /*pictureH*/) {
        return false;
    }
    // After the last frame or a stop; framesDone counts the receiveFrame calls
    // (or whole frames of bands) of wanted frames that returned true. Returns the process's
    // exit status.
    virtual int finish(int framesDone) = 0;
    // The window cannot go on, for a one-line reason meant for the user;
    // called instead of finish. Returns the process's exit status (by
    // default 1, after the reason on stderr).
    virtual int fail(const std::string& reason);
};

class ofAppEGLWindow : public ofAppBaseWindow {
public:
    // width x height is the render size; it wins over the size the sketch asks for.
    ofAppEGLWindow(ofRenderTarget* target, int width, int height);
    ~ofAppEGLWindow() override;

    ofAppEGLWindow(const ofAppEGLWindow&) = delete;
    ofAppEGLWindow& operator=(const ofAppEGLWindow&) = delete;

    // Makes the context (compatibility-profile desktop GL, or 3.3 core for
    // the GLSL renderer: see app/ofRendererKind.h) and its 8-bit RGBA, 24-bit
    // depth framebuffer at the render size, leaves them current and installs
    // the renderer chosen.
    // False, with a one-line reason in *error, when EGL cannot give them.
    // Needs no X server. Calling it again after success does nothing, unless
    // the renderer chosen changed since: the context is then made again.
    bool createContext(std::string* error);

    // The largest render width and height the context supports (renderbuffer
    // and viewport limits); 0 before createContext has made a context.
    int getMaxRenderWidth() const { return maxWidth; }
    int getMaxRenderHeight() const { return maxHeight; }

    // Before createContext: frames become pictures of scale times the render
    // size's pixels (the sketch still sees the render size), drawn in tiles
    // of at most maxTile pixels a side (0: as large as the context allows)
    // and handed on band by band. Beyond the viewport limit, or with
    // byProjection, a tile narrows the projection instead of moving the
    // viewport. A scale of 1 and no tile keep the ordinary frames.
    void setPictureScale(int scale, int maxTile, bool byProjection = false);
    int getPictureWidth() const { return pictureW; }
    int getPictureHeight() const { return pictureH; }
    // The framebuffer's size: one tile (the render size without a scale).
    int getTileWidth() const { return fbWidth; }
    int getTileHeight() const { return fbHeight; }
    bool tilesByProjection() const { return byProjection; }

    // The platform the context was made on (None before createContext).
    ofEGLPlatform getPlatform() const { return platform; }

    // Keeps the render size, makes the context current (creating it if need
    // be; a failure is logged and ends the process with status 1), applies
    // the GL defaults as the GLUT window does and records the screen mode.
    void setupOpenGL(int w, int h, int screenMode) override;
    void initializeWindow() override;
    // The application's setup and update, the setup and update events; then
    // for each frame: the fixed-step clock set to the frame's time, the
    // update step (but for the first frame, whose update was setup's), the
    // draw step, the pixels read back, receiveFrame. A run whose first frame
    // comes after the origin draws it (or its first tile) again when its
    // draw set another background, so that the background is the window's
    // at that time.
    // A vector file asked for in the last frame gets that frame drawn again.
    // Then the process ends with std::exit(target->finish(framesDone)), so
    // the runner's exit sequence runs as it does for the GLUT window.
    [[noreturn]] void runAppViaInfiniteLoop(ofBaseApp* appPtr) override;

    void setWindowShape(int w, int h) override;

    int getFrameNum() override { return frameCount; }
    float getFrameRate() override { return frameRate; }
    double getLastFrameTime() override { return lastFrameTime; }

    ofPoint getWindowPosition() override;
    ofPoint getWindowSize() override;
    ofPoint getScreenSize() override;

    // Rendering is never paced; a rate restarts the smoothed frame rate as in
    // the GLUT window.
    void setFrameRate(float targetRate) override;

    int getWindowMode() override { return windowMode; }
    void setFullscreen(bool fullscreen) override;
    void toggleFullscreen() override;

    void enableSetupScreen() override { bSetupScreen = true; }
    void disableSetupScreen() override { bSetupScreen = false; }

private:
    bool fail(std::string* error, const std::string& reason);
    void destroyContext();
    bool createFramebuffer(std::string* error);
    // The frame's first cols x rows pixels into `pixels`; a frame that drew
    // on no framebuffer ends the run as a failure.
    void readFrame(int frameIndex, int cols, int rows);
    bool planTiles(std::string* error);
    [[noreturn]] void runTiledFrames();
    // The fixed-step clock and the exact time at frame `index`.
    void setFrameClock(int index);
    // What a frame's draw starts from, put back whenever the same frame is
    // drawn again (each tile after the first, a frame thrown away, the last
    // frame for a vector file): the clock, the random generator, the
    // background colour. The frame counters do not move within a frame.
    void takeDrawStart(int index);
    void restoreDrawStart();
    bool startsLate();
    bool backgroundMoved() const;  // since the draw start was taken
    void drawAgainOnNewBackground();
    void endVectorSaves(bool drawnAgain);

    ofRenderTarget* target;
    int width;
    int height;

    void* display = nullptr;  // EGLDisplay
    void* context = nullptr;  // EGLContext
    unsigned int framebuffer = 0;
    unsigned int colorBuffer = 0;
    unsigned int depthBuffer = 0;
    ofEGLPlatform platform = ofEGLPlatform::None;
    ofRendererKind kind = OF_RENDERER_GL;  // the renderer the context was made for
    int maxWidth = 0;
    int maxHeight = 0;
    int renderbufferMax = 0;
    int viewportMax[2] = {0, 0};

    // Pictures at a scale: their size, the tile (framebuffer) size, the way
    // tiles are drawn.
    int pictureScale = 1;
    int maxTile = 0;
    bool forceProjection = false;
    bool tiled = false;
    bool byProjection = false;
    int pictureW = 0;
    int pictureH = 0;
    int fbWidth = 0;
    int fbHeight = 0;
    std::vector<unsigned char> band;  // one band of the picture
    // The whole picture as last drawn, top row first, kept while a sketch
    // draws over its last frame (no auto-clear) in more than one tile: each
    // tile gets its own last frame back before it is drawn again.
    std::vector<unsigned char> kept;
    bool keptFrame = false;  // kept holds the last frame
    bool keepFrames(int frameIndex);
    void restoreTile(int x, int y, int cols, int rows);
    // The same on a core profile, which draws no pixels: through a texture
    // of the framebuffer's size and a blit, both made at the first tile.
    void restoreTileByBlit(int x, int y, int cols, int rows);
    unsigned int restoreTexture = 0;
    unsigned int restoreFramebuffer = 0;

    ofBaseApp* app = nullptr;
    int windowMode = OF_WINDOW;
    bool bSetupScreen = true;
    int frameCount = 0;
    int framesSinceResized = 0;
    float frameRate = 60.0f;
    double lastFrameTime = 0.0;
    float timeThen = 0.0f;

    std::vector<unsigned char> pixels;  // one frame, allocated once

    int startIndex = 0;  // the frame whose draw start was taken
    ofRandomState startRandom;
    float startBackground[4] = {0, 0, 0, 0};
};
