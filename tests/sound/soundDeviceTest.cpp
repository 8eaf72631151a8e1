// The sound stream and players on a real sound server: a PulseAudio of the
// test's own with a null sink, whose monitor is recorded. The sketch's sine,
// a file's samples under volume, pan and speed, looping, the spectrum, input
// through audioReceived, underruns, no server, and the server dying mid-run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/ofBaseApp.h"
#include "sound/ofSoundPlayer.h"
#include "sound/ofSoundSpectrum.h"
#include "sound/ofSoundStream.h"
#include "tests/sound/soundSignals.h"
#include "tests/support/soundServer.h"
#include "tests/support/tempDir.h"

namespace {

constexpr int kRate = 48000;
SoundServer* server = nullptr;

class ServerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        server = new SoundServer;
        std::string error;
        ASSERT_TRUE(server->start(&error)) << error;
    }
    void TearDown() override {
        ofSoundStreamClose();
        delete server;
        server = nullptr;
    }
};
const auto* environment = testing::AddGlobalTestEnvironment(new ServerEnvironment);

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The players' output with 170 ms queued: a test on a busy machine (a
// parallel ctest) must not underrun, since an underrun is silence in the
// recording. The callbacks' own tests use short buffers where it matters.
void openPlayersOutput() {
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, nullptr, kRate, 1024, 8));
}

int lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// A sine on the left, half its level on the right; whatever comes in is
// kept in a buffer made up front.
class SineApp : public ofBaseApp {
public:
    double hz = 440;
    double amplitude = 0.5;
    long long frame = 0;
    int slowEvery = 0;  // sleep 30 ms on every slowEvery-th call
    int calls = 0;
    std::vector<float> received = std::vector<float>(std::size_t{kRate} * 4);
    std::atomic<std::size_t> receivedCount{0};
    std::atomic<bool> outOfOrder{false};
    int lastChannels = 0;

    void audioRequested(float* out, int bufferSize, int nChannels) override {
        lastChannels = nChannels;
        for (int i = 0; i < bufferSize; i++) {
            const float v =
                static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(frame) / kRate));
            float* f = out + static_cast<std::ptrdiff_t>(i) * nChannels;
            f[0] = v;
            if (nChannels > 1) f[1] = 0.5f * v;
            frame++;
        }
        if (slowEvery > 0 && ++calls % slowEvery == 0) sleepMs(30);
    }
    void audioReceived(float* in, int bufferSize, int nChannels) override {
        const std::size_t n = static_cast<std::size_t>(bufferSize) * static_cast<std::size_t>(nChannels);
        const std::size_t at = receivedCount.load();
        if (at + n > received.size()) return;
        std::copy(in, in + n, received.begin() + static_cast<long>(at));
        receivedCount.store(at + n);
    }
};

TEST(SoundStream, SineFromAudioRequestedAtItsPitchAndLevel) {
    SineApp app;
    MonitorRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.start(&error)) << error;
    // 4 blocks of 1024 frames queued (85 ms), enough on a busy machine.
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, kRate, 1024, 4));
    sleepMs(1200);
    const std::vector<float> s = rec.stop();
    const double latency = ofSoundStreamGetLatency();
    const std::uint64_t underruns = ofSoundStreamGetUnderruns();
    ofSoundStreamClose();
    // What is queued, plus the sink's own: under 200 ms.
    EXPECT_GT(latency, 0.001);
    EXPECT_LT(latency, 0.2);
    std::printf("latency from audioRequested to the sink: %.1f ms, %llu underruns\n", latency * 1000,
                static_cast<unsigned long long>(underruns));
    EXPECT_EQ(app.lastChannels, 2);
    const long start = firstSound(s, 0, 2);
    ASSERT_GE(start, 0) << "nothing reached the sink";
    const long from = start + kRate / 10, to = from + kRate / 2;
    ASSERT_LT(to * 2, static_cast<long>(s.size()));
    EXPECT_NEAR(pitch(s, 0, 2, from, to, kRate), 440.0, 0.05);
    EXPECT_NEAR(sineAmplitude(s, 0, 2, from, to), 0.5, 0.005);
    EXPECT_NEAR(sineAmplitude(s, 1, 2, from, to), 0.25, 0.003);
}

TEST(SoundStream, InputThroughAudioReceived) {
    // The null sink's monitor is the default source: what goes out comes back in.
    SineApp app;
    app.hz = 1000;
    ASSERT_TRUE(ofSoundStreamSetup(2, 2, &app, kRate, 1024, 8));
    sleepMs(1000);
    ofSoundStreamClose();
    const std::vector<float> in(app.received.begin(),
                                app.received.begin() + static_cast<long>(app.receivedCount.load()));
    const long start = firstSound(in, 0, 2);
    ASSERT_GE(start, 0) << "audioReceived got only silence (" << in.size() << " samples)";
    const long from = start + kRate / 20, to = from + kRate / 4;
    ASSERT_LT(to * 2, static_cast<long>(in.size()));
    EXPECT_NEAR(pitch(in, 0, 2, from, to, kRate), 1000.0, 0.1);
    EXPECT_NEAR(sineAmplitude(in, 0, 2, from, to), 0.5, 0.005);
    EXPECT_NEAR(sineAmplitude(in, 1, 2, from, to), 0.25, 0.003);
}

TEST(SoundStream, UnderrunsAreCounted) {
    SineApp app;
    app.slowEvery = 8;
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, kRate, 256, 2));
    sleepMs(800);
    const std::uint64_t counted = ofSoundStreamGetUnderruns();
    ofSoundStreamClose();
    EXPECT_GT(counted, 0u);
}

TEST(SoundStream, ListsTheNullSinkAndItsMonitor) {
    testing::internal::CaptureStdout();
    const std::vector<ofSoundDeviceInfo> devices = ofSoundStreamListDevices();
    const std::string printed = testing::internal::GetCapturedStdout();
    bool sink = false, monitor = false;
    for (const ofSoundDeviceInfo& d : devices) {
        sink |= d.isOutput && d.name == "rings_null" && d.channels == 2 && d.sampleRate == kRate;
        monitor |= !d.isOutput && d.name == "rings_null.monitor";
    }
    EXPECT_TRUE(sink);
    EXPECT_TRUE(monitor);
    EXPECT_EQ(lines(printed), static_cast<int>(devices.size()));
}

std::atomic<long> goneAppCalls{0};

class CountingApp : public ofBaseApp {
public:
    void audioRequested(float*, int, int) override { goneAppCalls.fetch_add(1); }
};

TEST(SoundStream, AnApplicationDeletedIsCalledNoMore) {
    // As when a live reload replaces the sketch's object: its callbacks stop
    // with it, before its memory (and its code) go.
    auto* app = new CountingApp;
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, app, kRate, 256, 4));
    sleepMs(200);
    delete app;
    const long calls = goneAppCalls.load();
    sleepMs(200);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(goneAppCalls.load(), calls);
    ofSoundStreamClose();
}

// A player's file as it reaches the sink: every sample, in order, times the
// gains of its volume and pan, at its speed.
struct PlayCase {
    float volume, pan, speed;
    float left, right;  // expected gains
};

class PlayerSamples : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayerSamples, EverySampleInOrderTimesItsGains) {
    const PlayCase c = GetParam();
    TempDir dir;
    const std::vector<float> file = distinctStereo(kRate);
    const std::string path = dir.file("distinct.wav");
    ASSERT_TRUE(writeSoundFile(path, file, 2, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(path));
    player.setVolume(c.volume);
    player.setPan(c.pan);
    player.setSpeed(c.speed);
    openPlayersOutput();
    MonitorRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.start(&error)) << error;
    player.play();
    EXPECT_TRUE(player.isPlaying());
    sleepMs(static_cast<int>(1000 / c.speed) + 300);
    const std::vector<float> s = rec.stop();
    EXPECT_FALSE(player.isPlaying());
    const long start = firstSound(s, c.left > 0 ? 0 : 1, 2);
    ASSERT_GE(start, 0);
    const long frames = static_cast<long>(kRate / c.speed) - 2;
    ASSERT_LE((start + frames) * 2, static_cast<long>(s.size()));
    int wrong = 0;
    long firstWrong = -1;
    for (long i = 0; i < frames; i++) {
        // At speed 2 every other frame; at 0.5 each frame, then the midpoint.
        const double at = i * static_cast<double>(c.speed);
        const long i0 = static_cast<long>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i0));
        for (int ch = 0; ch < 2; ch++) {
            const float a = file[static_cast<std::size_t>(i0 * 2 + ch)];
            const float b = file[static_cast<std::size_t>((i0 + 1 < kRate ? i0 + 1 : i0) * 2 + ch)];
            const float want = (a + (b - a) * frac) * (ch == 0 ? c.left : c.right);
            if (std::fabs(s[static_cast<std::size_t>((start + i) * 2 + ch)] - want) > 1e-6f) {
                if (firstWrong < 0) firstWrong = i;
                wrong++;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first at frame " << firstWrong;
}

INSTANTIATE_TEST_SUITE_P(VolumePanSpeed, PlayerSamples,
                         testing::Values(PlayCase{1.0f, 0.0f, 1.0f, 1.0f, 1.0f}, PlayCase{0.5f, 0.0f, 1.0f, 0.5f, 0.5f},
                                         PlayCase{1.0f, -0.5f, 1.0f, 1.0f, 0.5f},
                                         PlayCase{0.8f, 1.0f, 1.0f, 0.0f, 0.8f}, PlayCase{1.0f, 0.0f, 2.0f, 1.0f, 1.0f},
                                         PlayCase{1.0f, 0.0f, 0.5f, 1.0f, 1.0f}));

TEST(SoundPlayer, LoopsWithNoGap) {
    TempDir dir;
    constexpr int kFrames = 1000;
    const std::vector<float> file = distinctStereo(kFrames);
    const std::string path = dir.file("short.flac");
    ASSERT_TRUE(writeSoundFile(path, file, 2, kRate, SF_FORMAT_FLAC | SF_FORMAT_PCM_24));
    // FLAC keeps 24 bits, well inside the comparison's 1e-6.
    std::string error;
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(path));
    player.setLoop(true);
    openPlayersOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.start(&error)) << error;
    player.play();
    sleepMs(600);
    const float position = player.getPosition();
    const std::vector<float> s = rec.stop();
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_GE(position, 0.0f);
    EXPECT_LT(position, 1.0f);
    const long start = firstSound(s, 0, 2);
    ASSERT_GE(start, 0);
    const long frames = static_cast<long>(kFrames) * 20;
    ASSERT_LE((start + frames) * 2, static_cast<long>(s.size()));
    int wrong = 0;
    for (long i = 0; i < frames; i++) {
        for (int ch = 0; ch < 2; ch++) {
            const float want = file[static_cast<std::size_t>((i % kFrames) * 2 + ch)];
            wrong += std::fabs(s[static_cast<std::size_t>((start + i) * 2 + ch)] - want) > 1e-6f;
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct SpectrumCase {
    double hz;
    int bands;
    int band;  // hz / (24000 / bands)
};

class SpectrumPeak : public testing::TestWithParam<SpectrumCase> {};

TEST_P(SpectrumPeak, InTheBandOfThePlayingSine) {
    const SpectrumCase c = GetParam();
    TempDir dir;
    const std::string path = dir.file("sine.wav");
    ASSERT_TRUE(writeSoundFile(path, sine(c.hz, 0.5, kRate, 1, kRate), 1, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    openPlayersOutput();
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(path));
    player.play();
    sleepMs(300);
    const float* spectrum = ofSoundGetSpectrum(c.bands);
    player.stop();
    int peak = 0;
    for (int b = 1; b < c.bands; b++) {
        if (spectrum[b] > spectrum[peak]) peak = b;
    }
    EXPECT_EQ(peak, c.band);
    EXPECT_NEAR(spectrum[peak], 0.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Sines, SpectrumPeak,
                         testing::Values(SpectrumCase{440, 256, 4}, SpectrumCase{5000, 256, 53},
                                         SpectrumCase{1000, 16, 0}, SpectrumCase{15000, 64, 40}));

TEST(SoundPlayer, MultiPlayAddsVoicesAndStopAllEndsThem) {
    TempDir dir;
    const std::string path = dir.file("sine.wav");
    ASSERT_TRUE(writeSoundFile(path, sine(440, 0.2, kRate * 2, 1, kRate), 1, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    openPlayersOutput();
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(path));
    player.setMultiPlay(true);
    MonitorRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.start(&error)) << error;
    // Two voices started while paused, so that the mixer takes both before
    // either moves: in phase, twice the level.
    player.setPaused(true);
    player.play();
    player.play();
    sleepMs(50);
    player.setPaused(false);
    sleepMs(500);
    ofSoundStopAll();
    sleepMs(200);
    EXPECT_FALSE(player.isPlaying());
    const std::vector<float> s = rec.stop();
    // Some 200 ms window holds the two voices' sum (one voice alone, or a
    // window half in silence, reads 0.2 or less).
    const long frames = static_cast<long>(s.size() / 2);
    double best = 0;
    for (long at = 0; at + 9600 <= frames; at += 1200) {
        const double a = sineAmplitude(s, 0, 2, at, at + 9600);
        if (std::fabs(a - 0.4) < std::fabs(best - 0.4)) best = a;
    }
    EXPECT_NEAR(best, 0.4, 0.01) << frames << " frames recorded";
    // Silence after the stop, well before the file's two seconds ran out.
    const long tail = static_cast<long>(s.size() / 2) - 2400;
    EXPECT_LT(sineAmplitude(s, 0, 2, tail, tail + 2400), 1e-6);
}

TEST(SoundDevice, NoServerGivesFalseAndOneLine) {
    const char* address = std::getenv("PULSE_SERVER");
    ASSERT_NE(address, nullptr);
    const std::string saved = address;
    setenv("PULSE_SERVER", "unix:/nonexistent/rings-no-server", 1);
    ofSoundStreamClose();
    SineApp app;
    testing::internal::CaptureStdout();
    const bool ok = ofSoundStreamSetup(2, 0, &app, kRate, 256, 4);
    const std::string printed = testing::internal::GetCapturedStdout();
    setenv("PULSE_SERVER", saved.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines(printed), 1) << printed;
    EXPECT_NE(printed.find("no sound device"), std::string::npos) << printed;
    EXPECT_EQ(app.frame, 0);
}

// Last: it kills the server and starts another.
TEST(SoundDevice, ServerLostMidRunGivesSilenceAndOneLine) {
    SineApp app;
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, kRate, 256, 4));
    sleepMs(300);
    ASSERT_GT(app.frame, 0);
    testing::internal::CaptureStdout();
    server->kill();
    sleepMs(500);
    const long long framesAfter = app.frame;
    sleepMs(300);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.frame, framesAfter) << "audioRequested still called";
    EXPECT_EQ(lines(printed), 1) << printed;
    EXPECT_NE(printed.find("sound device lost"), std::string::npos) << printed;
    ofSoundStreamClose();
    delete server;
    server = new SoundServer;
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    ASSERT_TRUE(ofSoundStreamSetup(2, 0, &app, kRate, 256, 4));
    const long long before = app.frame;
    sleepMs(300);
    EXPECT_GT(app.frame, before);
    ofSoundStreamClose();
}

}  // namespace
