// Mixing allocates nothing: with the sketch's audioRequested, several
// players looping, in several voices, at odd speeds and pans, and the frame
// loop's controls and spectrum between blocks, no heap call is made once
// the first spectrum has made its plan. The heap entry points are wrapped
// in this binary only. Offline blocks run the same mixer as the device.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ofBaseApp.h"
#include "sound/ofSoundPlayer.h"
#include "sound/ofSoundSpectrum.h"
#include "sound/ofSoundStream.h"
#include "tests/sound/soundSignals.h"
#include "tests/support/heapWraps.h"
#include "tests/support/tempDir.h"

namespace {
bool counting = false;
long heapCalls = 0;
}  // namespace

void onHeapCall() {
    if (counting) heapCalls++;
}

namespace {

class ToneApp : public ofBaseApp {
public:
    double phase = 0;
    void audioRequested(float* out, int bufferSize, int nChannels) override {
        for (int i = 0; i < bufferSize; i++) {
            phase += 2 * M_PI * 220 / 48000;
            for (int c = 0; c < nChannels; c++) out[i * nChannels + c] = static_cast<float>(0.2 * std::sin(phase));
        }
    }
};

TEST(SoundMixerHeap, BlocksAndControlsMakeNoHeapCall) {
    TempDir dir;
    const std::string mono = dir.file("mono.wav");
    const std::string stereo = dir.file("stereo.flac");
    ASSERT_TRUE(writeSoundFile(mono, sine(440, 0.3, 2000, 1, 44100), 1, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    ASSERT_TRUE(writeSoundFile(stereo, distinctStereo(3000), 2, 48000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    ofSoundStreamSetOffline(48000);
    ToneApp app;
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, 48000, 512, 4));
    ofSoundPlayer a, b;
    ASSERT_TRUE(a.loadSound(mono));
    ASSERT_TRUE(b.loadSound(stereo));
    a.setLoop(true);
    a.setMultiPlay(true);
    b.setLoop(true);
    std::vector<float> block(std::size_t{1601} * 2);
    // The first spectrum makes its plan and buffers.
    (void)ofSoundGetSpectrum(128);

    counting = true;
    for (int i = 0; i < 600; i++) {
        if (i % 50 == 0) {
            a.play();
            b.play();
        }
        a.setSpeed(0.5f + static_cast<float>(i % 7) * 0.3f);
        b.setPan(static_cast<float>(i % 5) * 0.5f - 1.0f);
        b.setVolume(static_cast<float>(i % 3) / 2.0f);
        if (i % 97 == 0) b.setPosition(0.25f);
        if (i % 120 == 60) ofSoundStopAll();
        ofSoundSetVolume(0.9f);
        // Frames of the exact clock: 1,600 or 1,601 samples.
        ofSoundStreamRenderBlock(block.data(), 1600 + i % 2);
        (void)a.getPosition();
        (void)b.isPlaying();
        if (i % 10 == 0) (void)ofSoundGetSpectrum(128);
    }
    counting = false;
    EXPECT_EQ(heapCalls, 0);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_GT(block[0] * block[0] + block[2] * block[2], 0.0f);
}

}  // namespace
