// soundBarsApp, the soundBars example's application: a tone made in
// audioRequested and the bars of its spectrum. Declarations only.
#pragma once

#include <atomic>

#include "app/ofBaseApp.h"

// A tone and its spectrum.
//   mouse x   the tone's pitch, 55 to 880 Hz (until the mouse moves, it
//             drifts on its own, as it does in a render)
//   mouse y   its brightness: from a pure sine at the bottom to a buzz of
//             harmonics at the top
//   space     the tone on or off
class soundBarsApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;
    void mouseMoved(int x, int y) override;
    void audioRequested(float* output, int bufferSize, int nChannels) override;

private:
    static constexpr int kBands = 64;
    static constexpr int kFine = 2048;
    static float barHz(float bar);
    float smoothed[kBands] = {};  // the bars fall slowly, rise at once
    bool mouseSeen = false;
    float pitchPart = 0.3f;  // 0..1 across the pitch range
    float brightPart = 0.3f;

    // Set by the frame loop, read by the audio thread: plain atomics, no lock.
    std::atomic<float> frequency{220.0f};
    std::atomic<float> brightness{0.3f};
    std::atomic<bool> on{true};

    // The audio thread's own.
    double phase = 0;
    double lfo = 0;
    float glide = 220.0f;
    float level = 0.0f;
};
