// The soundBars example: a tone synthesised in audioRequested, its pitch and
// brightness from the mouse, and bars of the spectrum of what plays. The
// frame loop and the audio thread share three atomics and nothing else.
// Touches the runtime's public functions only.
#include "soundBarsApp.h"

#include <cmath>

#include "app/ofAppRunner.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"
#include "sound/ofSoundSpectrum.h"
#include "sound/ofSoundStream.h"
#include "utils/ofUtils.h"

namespace {
constexpr int kRate = 48000;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

void soundBarsApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(12, 10, 24);
    // No device: the sketch still runs, silent, with flat bars.
    ofSoundStreamSetup(2, 0, this, kRate, 512, 4);
}

void soundBarsApp::update() {
    if (!mouseSeen) {
        // A slow wander over two octaves and back, and a breathing tone.
        const float t = ofGetElapsedTimef();
        pitchPart = 0.45f + 0.3f * std::sin(t * 0.4f);
        brightPart = 0.5f + 0.45f * std::sin(t * 0.23f + 1.0f);
    }
    frequency.store(55.0f * std::pow(16.0f, pitchPart));
    brightness.store(brightPart);
}

// The bars' frequencies: kBands bars spaced evenly in pitch from 40 Hz to
// 16 kHz, each the loudest of the fine bands (24000 / kFine Hz wide) in it.
float soundBarsApp::barHz(float b) {
    return 40.0f * std::pow(400.0f, b / kBands);
}

void soundBarsApp::draw() {
    const float* fine = ofSoundGetSpectrum(kFine);
    const float w = static_cast<float>(ofGetWidth());
    const float h = static_cast<float>(ofGetHeight());
    const float barW = w / kBands;
    const float binHz = (kRate / 2.0f) / kFine;
    for (int b = 0; b < kBands; b++) {
        int lo = static_cast<int>(barHz(static_cast<float>(b)) / binHz);
        const int hi = static_cast<int>(barHz(static_cast<float>(b + 1)) / binHz);
        float peak = 0;
        for (int k = lo; k <= hi && k < kFine; k++) peak = fine[k] > peak ? fine[k] : peak;
        // Decibels from -70 to 0 fill the height.
        const float db = 20.0f * std::log10(peak + 1e-7f);
        float v = (db + 70.0f) / 70.0f;
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        smoothed[b] = v > smoothed[b] ? v : smoothed[b] * 0.92f + v * 0.08f;
        const float bar = smoothed[b] * (h - 40.0f);
        ofSetColor(60 + b * 3, 120 + b, 255 - b * 2);
        ofRect(static_cast<float>(b) * barW + 1.0f, h - 20.0f - bar, barW - 2.0f, bar);
    }
    // Where the tone's pitch sits along the bars.
    const float x = std::log(frequency.load() / 40.0f) / std::log(400.0f) * w;
    ofSetColor(255, 210, 80);
    ofRect(x - 1.0f, 8.0f, 3.0f, 10.0f);
}

void soundBarsApp::keyPressed(int key) {
    if (key == ' ') on.store(!on.load());
}

void soundBarsApp::mouseMoved(int x, int y) {
    mouseSeen = true;
    pitchPart = static_cast<float>(x) / static_cast<float>(ofGetWidth());
    brightPart = 1.0f - static_cast<float>(y) / static_cast<float>(ofGetHeight());
}

void soundBarsApp::audioRequested(float* output, int bufferSize, int nChannels) {
    const float target = frequency.load(std::memory_order_relaxed);
    const float bright = brightness.load(std::memory_order_relaxed);
    const float wantLevel = on.load(std::memory_order_relaxed) ? 0.25f : 0.0f;
    // Up to 12 harmonics, fewer as the pitch climbs, none past Nyquist.
    const int harmonics = 1 + static_cast<int>(bright * 11.0f);
    for (int i = 0; i < bufferSize; i++) {
        // Glides in pitch and level, so that the mouse never clicks.
        glide += (target - glide) * 0.0008f;
        level += (wantLevel - level) * 0.0005f;
        phase += kTwoPi * glide / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        lfo += kTwoPi * 0.3 / kRate;
        if (lfo > kTwoPi) lfo -= kTwoPi;
        double v = 0;
        for (int k = 1; k <= harmonics && glide * static_cast<float>(k) < kRate / 2.0f; k++) {
            v += std::sin(phase * k) / k;
        }
        const float s = static_cast<float>(v * 0.6) * level;
        // A slow pan between the speakers.
        const float pan = static_cast<float>(0.5 + 0.3 * std::sin(lfo));
        float* frame = output + static_cast<std::ptrdiff_t>(i) * nChannels;
        frame[0] = s * (1.0f - pan) * 2.0f * 0.7f;
        if (nChannels > 1) frame[1] = s * pan * 2.0f * 0.7f;
    }
}
