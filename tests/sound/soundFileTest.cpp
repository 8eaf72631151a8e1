// Loading sound files: the four formats decoded, and bad files (missing,
// damaged, truncated, enormous) refused with one line, the player kept as
// it was. No device is needed: nothing here plays.
#include <gtest/gtest.h>

#include <fstream>

#include "sound/ofSoundFile.h"
#include "sound/ofSoundPlayer.h"
#include "tests/sound/soundSignals.h"
#include "tests/support/tempDir.h"

namespace {

constexpr int kRate = 48000;

struct FormatCase {
    const char* name;
    int format;
    bool lossless;
};

class SoundFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(SoundFormats, DecodeToTheSoundWritten) {
    const FormatCase c = GetParam();
    TempDir dir;
    const std::string path = dir.file(c.name);
    const std::vector<float> written = sine(440, 0.5, kRate, 2, kRate);
    ASSERT_TRUE(writeSoundFile(path, written, 2, kRate, c.format));
    ofSoundFileData data;
    std::string error;
    ASSERT_TRUE(ofSoundFileRead(path, &data, &error)) << error;
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.sampleRate, kRate);
    if (c.lossless) {
        ASSERT_EQ(data.frames, kRate);
        float worst = 0;
        for (std::size_t i = 0; i < written.size(); i++)
            worst = std::max(worst, std::fabs(data.samples[i] - written[i]));
        EXPECT_LT(worst, 1e-4f);
    } else {
        // Encoders pad the ends; the middle keeps its pitch and level.
        EXPECT_NEAR(static_cast<double>(data.frames), kRate, 3000);
        EXPECT_NEAR(pitch(data.samples, 0, 2, 4800, 43200, kRate), 440.0, 0.5);
        EXPECT_NEAR(sineAmplitude(data.samples, 1, 2, 4800, 43200), 0.5, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFormats,
                         testing::Values(FormatCase{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
                                         FormatCase{"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
                                         FormatCase{"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
                                         FormatCase{"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name).substr(2);
                         });

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 16-bit stereo WAV header claiming dataBytes of samples.
std::string wavHeader(std::uint32_t dataBytes) {
    std::string h = "RIFF";
    auto u32 = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; i++) h += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&h](std::uint16_t v) {
        h += static_cast<char>(v & 0xff);
        h += static_cast<char>(v >> 8);
    };
    u32(36 + dataBytes);
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    h += "data";
    u32(dataBytes);
    return h;
}

int lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(SoundPlayerLoad, BadFilesGiveFalseOneLineAndKeepThePlayer) {
    TempDir dir;
    const std::string good = dir.file("good.wav");
    ASSERT_TRUE(writeSoundFile(good, sine(440, 0.5, 4800, 2, kRate), 2, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const std::string damaged = dir.file("damaged.wav");
    // A RIFF header whose size and chunks make no sense.
    const char junk[] = "RIFF\x10\0\0\0WAVEjunkjunkjunkjunkjunk";
    writeBytes(damaged, std::string(junk, sizeof junk - 1));
    const std::string notSound = dir.file("text.mp3");
    writeBytes(notSound, std::string(4000, 'x'));
    const std::string truncated = dir.file("truncated.wav");
    // A second of samples promised, a tenth there.
    writeBytes(truncated, wavHeader(kRate * 4) + std::string(kRate * 4 / 10, '\x01'));
    // Past the decoded-size limit: a sparse file, so the disk holds little.
    const std::string enormous = dir.file("enormous.wav");
    writeBytes(enormous, wavHeader(0xFFFFFF00u));
    ASSERT_EQ(truncate(enormous.c_str(), 0xFFFFFF00LL + 44), 0);

    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(good));
    player.setPosition(0.5f);
    const std::string missing = dir.file("missing.wav");
    for (const std::string& bad : {missing, damaged, notSound, truncated, enormous}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(player.loadSound(bad)) << bad;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lines(printed), 1) << bad << ": " << printed;
        EXPECT_NE(printed.find(bad), std::string::npos) << printed;
        EXPECT_TRUE(player.isLoaded()) << bad;
        EXPECT_FLOAT_EQ(player.getPosition(), 0.5f) << bad;
    }
    // A player that never had a sound stays without one.
    ofSoundPlayer empty;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(empty.loadSound(truncated));
    (void)testing::internal::GetCapturedStdout();
    EXPECT_FALSE(empty.isLoaded());
}

}  // namespace
