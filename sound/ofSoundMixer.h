// The mixer: what goes out to the sound device (or to a render's sound
// track) each block: the application's audioRequested, then every playing
// sound player's voices, at the master volume. Called on the audio thread,
// or on the render's thread offline; it allocates nothing and takes no lock.
// The frame loop talks to it only through atomics (ofSoundChannel) and the
// slot table, so neither side ever waits for the other while a block mixes.
#pragma once

#include <atomic>
#include <cstdint>

class ofBaseApp;

// One sound player's state shared with the mixer. The frame loop writes the
// requests and settings; the mixer writes the published state. The sample
// fields are only changed while the channel is out of the mixer.
struct ofSoundChannel {
    const float* samples = nullptr;  // interleaved, frames * channels
    std::int64_t frames = 0;
    int channels = 0;
    double rate = 0;

    std::atomic<float> volume{1.0f};
    std::atomic<float> pan{0.0f};
    std::atomic<float> speed{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> multiPlay{false};
    // Each request bumps its counter; the mixer acts once per change.
    std::atomic<std::uint32_t> playRequests{0};
    std::atomic<std::uint32_t> stopRequests{0};
    std::atomic<std::uint32_t> seekRequests{0};
    std::atomic<double> seekFrame{0};

    // Published by the mixer after each block.
    std::atomic<int> voicesPlaying{0};
    std::atomic<double> positionFrame{0};  // of the newest voice

    // The mixer's own view of the counters above (touched by the mixer only
    // while the channel is in it, reset by the frame loop before adding).
    std::uint32_t seenPlay = 0;
    std::uint32_t seenStop = 0;
    std::uint32_t seenSeek = 0;
    // Set by add: a voice belongs to this channel only with the same number,
    // so a channel freed and another made at its address and slot between
    // two blocks does not inherit the old one's voices.
    std::atomic<std::uint64_t> generation{0};
};

namespace ofSoundMixer {

// Room for this many channels (players with a sound loaded) and voices.
constexpr int kMaxChannels = 256;
constexpr int kMaxVoices = 64;

// Puts a channel in the mixer; false when every slot is taken.
bool add(ofSoundChannel* channel);
// Takes it out; on return no block in progress can still read it, so its
// samples may be freed.
void remove(ofSoundChannel* channel);

// The application whose audioRequested and audioReceived are called (null:
// none), with the channel counts the stream was set up with.
void setApp(ofBaseApp* app, int outChannels, int inChannels);

// If app is the one called, it is called no more: on return no block in
// progress is still inside its callbacks.
void detachApp(ofBaseApp* app);

// Mixes frames of interleaved output at sampleRate into out: the app's
// callback first, then the voices, then the master volume.
void mix(float* out, int frames, int channels, double sampleRate);
// Hands a block of interleaved input to the app's audioReceived.
void receive(float* in, int frames, int channels);

// Master volume of the players, 0..1.
void setMasterVolume(float volume);
// Stops every voice of every channel at the next block.
void stopAll();

// Copies the latest n mixed samples (mono: the mean of the channels) into
// dst, oldest first; n at most kCaptureSize. Returns false before anything
// was mixed. For the frame loop's spectrum.
constexpr int kCaptureSize = 16384;
bool latest(float* dst, int n);
// Whether anything feeds the mixer: an application's callbacks or a
// player with a sound.
bool inUse();

// Forgets what was captured and every voice (a new stream or a new render).
void reset();

}  // namespace ofSoundMixer
