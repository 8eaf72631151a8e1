// The sound player: a sound file decoded whole and played through the mixer
// (sound/ofSoundMixer.h), with volume, pan, speed, looping and several
// voices at once; the functions for all players; and the sound system's
// shutdown hook, which the exit sequence calls. Touches the mixer, the
// sound stream (which opens the default output on the first play) and the
// log.
#pragma once

#include <memory>
#include <string>

struct ofSoundChannel;
struct ofSoundFileData;

// The sound system (the device the players and the stream play through) is
// open; closeFmod shuts it.
extern bool bFmodInitialized;

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Decodes a WAV, FLAC, Ogg Vorbis or MP3 file whole. A missing, damaged,
    // truncated or too long file gives false with one error line and leaves
    // the player as it was (with its sound, if it had one). stream: accepted
    // for the familiar signature; every file is decoded whole in memory.
    bool loadSound(const std::string& path, bool stream = false);
    void unloadSound();
    bool isLoaded() const;

    // Starts from the beginning: a new voice when multi-play is on, else a
    // restart of the one voice.
    void play();
    void stop();
    void setPaused(bool paused);
    void setLoop(bool loop);
    void setMultiPlay(bool multiPlay);
    // 0..1, clamped; the gain of every sample.
    void setVolume(float volume);
    // -1 (left) .. 1 (right), clamped; balance: the far side's gain is
    // 1 - |pan|, the near side's stays 1.
    void setPan(float pan);
    // Playback rate, 1 the file's own; the pitch moves with it. 0..16.
    void setSpeed(float speed);
    // 0..1 through the sound, of the newest voice.
    void setPosition(float pct);
    float getPosition() const;
    bool getIsPlaying() const;
    bool isPlaying() const { return getIsPlaying(); }
    float getVolume() const;
    float getPan() const;
    float getSpeed() const;

    // Closes the sound system if it is open.
    static void closeFmod();

private:
    std::unique_ptr<ofSoundChannel> channel;
    std::unique_ptr<ofSoundFileData> data;
    bool inMixer = false;
};

// Stops every player.
void ofSoundStopAll();
// The players' master volume, 0..1.
void ofSoundSetVolume(float volume);
