// The player's loading and controls, written to its channel for the mixer,
// and the sound system's shutdown hook (the close call of
// platform/fmodSystem.h, in front of the device). Touches the mixer, the
// stream's default output, the file named and the log.
#include "sound/ofSoundPlayer.h"

#include <algorithm>

#include "platform/fmodSystem.h"
#include "sound/ofSoundFile.h"
#include "sound/ofSoundMixer.h"
#include "sound/ofSoundStream.h"
#include "utils/ofDataPath.h"
#include "utils/ofUtils.h"

// Turns calls on a player into atomic writes that the mixer picks up at its next block. Loading
// decodes a file into data, points the channel at those samples and adds it to the mixer, after
// which inMixer marks the player as loaded. play, stop and setPosition bump counters that the
// mixer compares with the values it last saw, while volume, pan and the other settings are plain
// stores. The sample fields change only while the channel is out of the mixer.
bool bFmodInitialized = false;

namespace {
FMOD_SYSTEM* sys = nullptr;
}

void ofSoundPlayer::closeFmod() {
    if (bFmodInitialized) {
        (void)FMOD_System_Close(sys);
        bFmodInitialized = false;
    }
}

ofSoundPlayer::ofSoundPlayer() : channel(new ofSoundChannel), data(new ofSoundFileData) {}

// The mixer holds raw pointers to the channel and its samples, so the channel must leave it before
// the members are freed.
ofSoundPlayer::~ofSoundPlayer() {
    unloadSound();
}

bool ofSoundPlayer::loadSound(const std::string& file, bool /*stream*/) {
    // A relative path is in the sketch's data folder.
    const std::string path = ofToDataPath(file);
    ofSoundFileData loaded;
    std::string error;
    // Decoding into a local first lets the old sound play on meanwhile and survive a failed read.
    if (!ofSoundFileRead(path, &loaded, &error)) {
        ofLog(OF_LOG_ERROR, "ofSoundPlayer: cannot load %s: %s", path.c_str(), error.c_str());
        return false;
    }
    // remove waits out a block in progress; only then may the old samples be replaced.
    if (inMixer) ofSoundMixer::remove(channel.get());
    inMixer = false;
    *data = std::move(loaded);
    ofSoundChannel& c = *channel;
    c.samples = data->samples.data();
    c.frames = data->frames;
    c.channels = data->channels;
    c.rate = data->sampleRate;
    // Requests made before this load count as already seen, so an old play doesn't start the new
    // sound.
    c.seenPlay = c.playRequests.load();
    c.seenStop = c.stopRequests.load();
    c.seenSeek = c.seekRequests.load();
    c.voicesPlaying.store(0);
    c.positionFrame.store(0);
    if (!ofSoundMixer::add(&c)) {
        ofLog(OF_LOG_ERROR, "ofSoundPlayer: cannot load %s: %d players have sounds already", path.c_str(),
              ofSoundMixer::kMaxChannels);
        *data = ofSoundFileData();
        // The samples were just freed, so the channel must not keep pointing at them.
        c.samples = nullptr;
        c.frames = 0;
        return false;
    }
    inMixer = true;
    return true;
}

void ofSoundPlayer::unloadSound() {
    if (inMixer) ofSoundMixer::remove(channel.get());
    inMixer = false;
    channel->samples = nullptr;
    channel->frames = 0;
    channel->voicesPlaying.store(0);
    *data = ofSoundFileData();
}

bool ofSoundPlayer::isLoaded() const {
    return inMixer;
}

void ofSoundPlayer::play() {
    if (!inMixer || !ofSoundStreamEnsureOutput()) return;
    // Counted only with a sound and an output, so a refused play doesn't start later.
    channel->playRequests.fetch_add(1, std::memory_order_release);
    // Shown as playing at once, before the mixer's next block says so too.
    channel->voicesPlaying.store(std::max(1, channel->voicesPlaying.load()));
    channel->positionFrame.store(0);
}

void ofSoundPlayer::stop() {
    channel->stopRequests.fetch_add(1, std::memory_order_release);
    channel->voicesPlaying.store(0);
}

void ofSoundPlayer::setPaused(bool paused) {
    channel->paused.store(paused);
}
void ofSoundPlayer::setLoop(bool loop) {
    channel->loop.store(loop);
}
void ofSoundPlayer::setMultiPlay(bool multiPlay) {
    channel->multiPlay.store(multiPlay);
}
void ofSoundPlayer::setVolume(float volume) {
    channel->volume.store(std::clamp(volume, 0.0f, 1.0f));
}
// At 0.25 the left gain is 0.75 and the right stays 1; beyond 1 the far gain would turn negative.
void ofSoundPlayer::setPan(float pan) {
    channel->pan.store(std::clamp(pan, -1.0f, 1.0f));
}
// Speed 0 holds a voice on its frame, still counted as playing. A negative step would run before
// the first sample, since mixVoice checks only the end.
void ofSoundPlayer::setSpeed(float speed) {
    channel->speed.store(std::clamp(speed, 0.0f, 16.0f));
}

void ofSoundPlayer::setPosition(float pct) {
    if (!inMixer) return;
    const double frame = static_cast<double>(std::clamp(pct, 0.0f, 1.0f)) * static_cast<double>(channel->frames);
    // The frame is stored before the counter's release, so a mixer that sees the new count also
    // sees its target. With 96000 frames, 0.5 seeks to 48000; 1 ends the voice, or wraps it when
    // looping.
    channel->seekFrame.store(frame, std::memory_order_relaxed);
    channel->seekRequests.fetch_add(1, std::memory_order_release);
    channel->positionFrame.store(frame);
}

float ofSoundPlayer::getPosition() const {
    if (!inMixer || channel->frames == 0) return 0;
    return static_cast<float>(channel->positionFrame.load() / static_cast<double>(channel->frames));
}

bool ofSoundPlayer::getIsPlaying() const {
    return inMixer && channel->voicesPlaying.load() > 0;
}
float ofSoundPlayer::getVolume() const {
    return channel->volume.load();
}
float ofSoundPlayer::getPan() const {
    return channel->pan.load();
}
float ofSoundPlayer::getSpeed() const {
    return channel->speed.load();
}

// Unlike stop, this leaves voicesPlaying alone, so getIsPlaying can stay true until the next block
// is mixed.
void ofSoundStopAll() {
    ofSoundMixer::stopAll();
}

// Multiplies each player's own volume (0.5 of 0.5 gives 0.25); the application's audioRequested
// output is not scaled.
void ofSoundSetVolume(float volume) {
    ofSoundMixer::setMasterVolume(volume);
}
