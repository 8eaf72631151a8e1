// Movies from files: decoded by FFmpeg on update(), as RGBA8 pixels, drawn
// by the current renderer like an image. The frame shown is the one of the
// clock's time since play(): the wall clock live, each frame's exact time in
// a render. Touches FFmpeg, the renderer and the movie back-end's list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ofBaseRenderer.h"
#include "utils/ofExactClock.h"
#include "video/ofLoopType.h"
#include "video/ofMovieBackend.h"

class ofVideoPlayer : private ofMovieSource {
public:
    ofVideoPlayer();
    ~ofVideoPlayer() override;
    ofVideoPlayer(const ofVideoPlayer&) = delete;
    ofVideoPlayer& operator=(const ofVideoPlayer&) = delete;

    // Opens the movie's first video stream and decodes its first frame, so
    // that its size and pixels are known at once. On failure (a missing,
    // damaged or truncated file, no video stream, no decoder) logs one error
    // line naming the file, returns false and keeps the player as it was.
    // The movie is stopped at its first frame, looping normally, at speed 1.
    bool loadMovie(const std::string& path);
    void close();
    bool isLoaded() const;

    // Plays from the current position, at the speed set, from this clock
    // reading on; stop() holds the current frame (play() goes on from it).
    void play();
    void stop();
    void setPaused(bool paused);
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    void setLoopState(ofLoopType state);
    ofLoopType getLoopState() const { return loopState; }
    // 1 is the movie's own rate, 2 twice as fast, 0 a still; negative plays
    // backwards (each step back decodes from the key frame before it).
    void setSpeed(float speed);
    float getSpeed() const { return speed; }
    // Without looping: the clock has passed the end (or the start, backwards).
    bool getIsMovieDone() const;

    // Decodes up to the frame of the clock's time and converts it into the
    // pixels; allocates nothing once the first frame is in.
    void update();
    // The last update() brought a frame other than the one before.
    bool isFrameNew() const { return frameNew; }

    // In a render (the fixed-step clock), draw first catches up with the
    // frame's time, should update have run at another.
    void draw(float x, float y);
    void draw(float x, float y, float w, float h);
    // width * height * 4 bytes, RGBA, top row first; null when nothing is loaded.
    const unsigned char* getPixels() const { return pixels.empty() ? nullptr : pixels.data(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // 0 .. 1 of the duration, at the clock's time now.
    void setPosition(float position);
    float getPosition() const;
    // Frames counted at the movie's frame rate from its first.
    void setFrame(int frame);
    int getCurrentFrame() const;
    int getTotalNumFrames() const;
    // Seconds.
    float getDuration() const;
    // The movie's frames per second (its stream's rate).
    double getFrameRate() const;

    struct Decoder;  // FFmpeg's state for one open movie

private:
    void closeSource() override;
    // Decodes up to the frame of the clock's time; true when it changed.
    bool catchUp();
    // The movie's time now, in its stream's time-base units from its start,
    // before looping folds it into the movie.
    long long movieTime() const;
    long long foldedTime() const;
    // Makes the movie's time `pts` at this clock reading.
    void anchorAt(long long pts);

    std::unique_ptr<Decoder> decoder;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    ofTextureSlot texture;
    bool frameNew = false;

    bool playing = false;
    bool paused = false;
    ofLoopType loopState = OF_LOOP_NORMAL;
    float speed = 1.0f;
    long long anchorPts = 0;  // the movie's time at anchorClock
    ofExactTime anchorClock;
};
