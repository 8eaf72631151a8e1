// The mixer's blocks: the application's callbacks, the players' voices
// (linear interpolation between frames, balance pan), the master volume and
// the capture ring for spectra. Touches the application through its audio
// callbacks and the channels it is given; allocates nothing.
#include "sound/ofSoundMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "app/ofBaseApp.h"

namespace {

std::atomic<ofSoundChannel*> slots[ofSoundMixer::kMaxChannels];
// A block is being mixed; blocks counts those finished. remove() waits on them.
std::atomic<bool> mixing{false};
std::atomic<std::uint64_t> blocksDone{0};

std::atomic<ofBaseApp*> app{nullptr};
std::atomic<int> appOut{0};
std::atomic<int> appIn{0};
std::atomic<float> master{1.0f};
std::atomic<std::uint32_t> stopAllRequests{0};
std::uint32_t seenStopAll = 0;

struct Voice {
    ofSoundChannel* channel = nullptr;  // null: free
    std::uint64_t generation = 0;       // the channel's when the voice began
    int slot = 0;
    double pos = 0;
};
Voice voices[ofSoundMixer::kMaxVoices];
std::uint64_t voiceAge[ofSoundMixer::kMaxVoices];
std::uint64_t voiceClock = 0;

float capture[ofSoundMixer::kCaptureSize];
std::atomic<std::uint64_t> captured{0};

int freeVoice() {
    int oldest = 0;
    for (int i = 0; i < ofSoundMixer::kMaxVoices; i++) {
        if (voices[i].channel == nullptr) return i;
        if (voiceAge[i] < voiceAge[oldest]) oldest = i;
    }
    return oldest;  // every voice busy: the oldest gives way
}

// The frame loop's requests since the last block, for the channel in slot s.
void takeRequests(ofSoundChannel* c, int s) {
    const std::uint32_t stops = c->stopRequests.load(std::memory_order_acquire);
    if (stops != c->seenStop) {
        c->seenStop = stops;
        for (Voice& v : voices) {
            if (v.channel == c) v.channel = nullptr;
        }
    }
    const std::uint32_t plays = c->playRequests.load(std::memory_order_acquire);
    if (plays != c->seenPlay) {
        // Several plays between two blocks start as many voices at once.
        std::uint32_t starts = plays - c->seenPlay;
        c->seenPlay = plays;
        if (!c->multiPlay.load(std::memory_order_relaxed)) {
            starts = 1;
            for (Voice& v : voices) {
                if (v.channel == c) v.channel = nullptr;
            }
        }
        if (starts > static_cast<std::uint32_t>(ofSoundMixer::kMaxVoices)) starts = ofSoundMixer::kMaxVoices;
        for (std::uint32_t k = 0; k < starts; k++) {
            const int i = freeVoice();
            voices[i].channel = c;
            voices[i].generation = c->generation.load(std::memory_order_relaxed);
            voices[i].slot = s;
            voices[i].pos = 0;
            voiceAge[i] = ++voiceClock;
        }
    }
    const std::uint32_t seeks = c->seekRequests.load(std::memory_order_acquire);
    if (seeks != c->seenSeek) {
        c->seenSeek = seeks;
        const double to = c->seekFrame.load(std::memory_order_relaxed);
        // Every voice of the channel moves; the newest is the one reported.
        for (Voice& v : voices) {
            if (v.channel == c) v.pos = to;
        }
    }
}

// Adds one voice into out; false when it reached its end.
bool mixVoice(Voice& v, float* out, int frames, int channels, double sampleRate, float gain) {
    ofSoundChannel& c = *v.channel;
    if (c.paused.load(std::memory_order_relaxed)) return true;
    const float volume = c.volume.load(std::memory_order_relaxed) * gain;
    const float pan = c.pan.load(std::memory_order_relaxed);
    // Balance: the far side fades out, the near side stays whole.
    const float gl = volume * std::min(1.0f, 1.0f - pan);
    const float gr = volume * std::min(1.0f, 1.0f + pan);
    const double step = static_cast<double>(c.speed.load(std::memory_order_relaxed)) * c.rate / sampleRate;
    const bool loop = c.loop.load(std::memory_order_relaxed);
    const std::int64_t n = c.frames;
    const int sc = c.channels;
    for (int f = 0; f < frames; f++) {
        if (v.pos >= static_cast<double>(n)) {
            if (!loop || n == 0) return false;
            v.pos = std::fmod(v.pos, static_cast<double>(n));
        }
        const std::int64_t i0 = static_cast<std::int64_t>(v.pos);
        const float frac = static_cast<float>(v.pos - static_cast<double>(i0));
        std::int64_t i1 = i0 + 1;
        if (i1 >= n) i1 = loop ? 0 : i0;
        const float* a = c.samples + i0 * sc;
        const float* b = c.samples + i1 * sc;
        float l = a[0] + (b[0] - a[0]) * frac;
        float r = l;
        if (sc > 1) r = a[1] + (b[1] - a[1]) * frac;
        float* o = out + static_cast<std::ptrdiff_t>(f) * channels;
        if (channels == 1) {
            o[0] += 0.5f * (l * gl + r * gr);
        } else {
            o[0] += l * gl;
            o[1] += r * gr;
        }
        v.pos += step;
    }
    return true;
}

void captureBlock(const float* out, int frames, int channels) {
    std::uint64_t at = captured.load(std::memory_order_relaxed);
    const float scale = 1.0f / static_cast<float>(channels);
    for (int f = 0; f < frames; f++) {
        float sum = 0;
        for (int ch = 0; ch < channels; ch++) sum += out[f * channels + ch];
        capture[at % ofSoundMixer::kCaptureSize] = sum * scale;
        at++;
    }
    captured.store(at, std::memory_order_release);
}

}  // namespace

namespace ofSoundMixer {

bool add(ofSoundChannel* channel) {
    static std::atomic<std::uint64_t> generations{0};
    channel->generation.store(generations.fetch_add(1) + 1);
    for (auto& s : slots) {
        ofSoundChannel* expected = nullptr;
        if (s.compare_exchange_strong(expected, channel)) return true;
    }
    return false;
}

namespace {
// A block that began before a pointer was cleared may still use it: waits
// for that block to end. Blocks that begin later cannot see it.
void waitForBlock() {
    if (!mixing.load()) return;
    const std::uint64_t seen = blocksDone.load();
    while (mixing.load() && blocksDone.load() == seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
}
}  // namespace

void remove(ofSoundChannel* channel) {
    for (auto& s : slots) {
        ofSoundChannel* expected = channel;
        s.compare_exchange_strong(expected, nullptr);
    }
    waitForBlock();
}

void detachApp(ofBaseApp* a) {
    ofBaseApp* expected = a;
    if (app.compare_exchange_strong(expected, nullptr)) waitForBlock();
}

void setApp(ofBaseApp* a, int outChannels, int inChannels) {
    app.store(a);
    appOut.store(outChannels);
    appIn.store(inChannels);
}

void mix(float* out, int frames, int channels, double sampleRate) {
    mixing.store(true);
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    ofBaseApp* a = app.load(std::memory_order_acquire);
    if (a != nullptr && appOut.load(std::memory_order_relaxed) > 0) a->audioRequested(out, frames, channels);

    const std::uint32_t stopAlls = stopAllRequests.load(std::memory_order_acquire);
    if (stopAlls != seenStopAll) {
        seenStopAll = stopAlls;
        for (Voice& v : voices) v.channel = nullptr;
    }
    // Voices whose channel left the mixer are dropped before anything reads it.
    for (Voice& v : voices) {
        if (v.channel != nullptr && (slots[v.slot].load() != v.channel ||
                                     v.channel->generation.load(std::memory_order_relaxed) != v.generation)) {
            v.channel = nullptr;
        }
    }
    for (int s = 0; s < kMaxChannels; s++) {
        ofSoundChannel* c = slots[s].load();
        if (c != nullptr) takeRequests(c, s);
    }
    const float gain = master.load(std::memory_order_relaxed);
    for (Voice& v : voices) {
        if (v.channel != nullptr && !mixVoice(v, out, frames, channels, sampleRate, gain)) v.channel = nullptr;
    }
    // Publish: how many voices each channel has, and its newest's position.
    for (int s = 0; s < kMaxChannels; s++) {
        ofSoundChannel* c = slots[s].load();
        if (c == nullptr) continue;
        int count = 0;
        std::uint64_t newest = 0;
        double pos = -1;
        for (int i = 0; i < kMaxVoices; i++) {
            if (voices[i].channel != c) continue;
            count++;
            if (voiceAge[i] >= newest) {
                newest = voiceAge[i];
                pos = voices[i].pos;
            }
        }
        if (pos >= 0) c->positionFrame.store(pos, std::memory_order_relaxed);
        c->voicesPlaying.store(count, std::memory_order_release);
    }
    captureBlock(out, frames, channels);
    blocksDone.fetch_add(1);
    mixing.store(false);
}

void receive(float* in, int frames, int channels) {
    ofBaseApp* a = app.load(std::memory_order_acquire);
    if (a != nullptr && appIn.load(std::memory_order_relaxed) > 0) a->audioReceived(in, frames, channels);
}

void setMasterVolume(float volume) {
    master.store(std::clamp(volume, 0.0f, 1.0f));
}

void stopAll() {
    stopAllRequests.fetch_add(1, std::memory_order_release);
}

bool latest(float* dst, int n) {
    n = std::clamp(n, 0, kCaptureSize);
    for (int attempt = 0; attempt < 4; attempt++) {
        const std::uint64_t end = captured.load(std::memory_order_acquire);
        if (end == 0) return false;
        for (int i = 0; i < n; i++) {
            const std::int64_t at = static_cast<std::int64_t>(end) - n + i;
            dst[i] = at >= 0 ? capture[at % kCaptureSize] : 0.0f;
        }
        // Overwritten meanwhile only if the mixer lapped what was read.
        if (captured.load(std::memory_order_acquire) - end < static_cast<std::uint64_t>(kCaptureSize - n)) return true;
    }
    return true;
}

bool inUse() {
    if (app.load() != nullptr) return true;
    for (const auto& s : slots) {
        if (s.load() != nullptr) return true;
    }
    return false;
}

void reset() {
    for (Voice& v : voices) v.channel = nullptr;
    captured.store(0);
}

}  // namespace ofSoundMixer
