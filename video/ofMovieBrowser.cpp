// Movies and cameras in the browser build: FFmpeg and GStreamer are not in
// the page, so ofVideoPlayer::loadMovie and ofVideoGrabber::initGrabber fail
// with one console line and every other call does nothing; the back-end's
// exit has nothing to close. Touches stdout.
#include <cstdio>

#include "video/ofMovieBackend.h"
#include "video/ofVideoGrabber.h"
#include "video/ofVideoPlayer.h"

struct ofVideoPlayer::Decoder {};

void ofMovieBackendOpen() {}
bool ofMovieBackendStartGStreamer(std::string* error) {
    if (error != nullptr) *error = "cameras are not in the browser build";
    return false;
}
// Nothing opens, so the list stays empty; a source is only marked.
void ofMovieBackendAdd(ofMovieSource* source) {
    source->listed = true;
}
void ofMovieBackendRemove(ofMovieSource* source) {
    source->listed = false;
    source->prevSource = nullptr;
    source->nextSource = nullptr;
}
void ofCloseMovieBackend() {}

ofVideoPlayer::ofVideoPlayer() = default;
ofVideoPlayer::~ofVideoPlayer() = default;
bool ofVideoPlayer::loadMovie(const std::string& path) {
    std::printf("ofVideoPlayer: cannot load %s: movies are not in the browser build\n", path.c_str());
    return false;
}
void ofVideoPlayer::close() {}
bool ofVideoPlayer::isLoaded() const {
    return false;
}
void ofVideoPlayer::play() {}
void ofVideoPlayer::stop() {}
void ofVideoPlayer::setPaused(bool p) {
    paused = p;
}
void ofVideoPlayer::setLoopState(ofLoopType state) {
    loopState = state;
}
void ofVideoPlayer::setSpeed(float s) {
    speed = s;
}
bool ofVideoPlayer::getIsMovieDone() const {
    return false;
}
void ofVideoPlayer::update() {}
void ofVideoPlayer::draw(float, float) {}
void ofVideoPlayer::draw(float, float, float, float) {}
void ofVideoPlayer::setPosition(float) {}
float ofVideoPlayer::getPosition() const {
    return 0.0f;
}
void ofVideoPlayer::setFrame(int) {}
int ofVideoPlayer::getCurrentFrame() const {
    return 0;
}
int ofVideoPlayer::getTotalNumFrames() const {
    return 0;
}
float ofVideoPlayer::getDuration() const {
    return 0.0f;
}
double ofVideoPlayer::getFrameRate() const {
    return 0.0;
}
void ofVideoPlayer::closeSource() {}

ofVideoGrabber::~ofVideoGrabber() = default;
std::vector<ofVideoDevice> ofVideoGrabber::listDevices() {
    return {};
}
void ofVideoGrabber::setDeviceID(int id) {
    deviceId = id;
}
bool ofVideoGrabber::initGrabber(int, int) {
    std::printf("ofVideoGrabber: cameras are not in the browser build\n");
    return false;
}
void ofVideoGrabber::close() {}
void ofVideoGrabber::update() {}
void ofVideoGrabber::draw(float, float) {}
void ofVideoGrabber::draw(float, float, float, float) {}
void ofVideoGrabber::closeSource() {
    pipeline = nullptr;
    sink = nullptr;
}
