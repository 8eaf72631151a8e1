// Decoding a sound file whole into interleaved floats: WAV, FLAC, Ogg Vorbis
// and MP3, through libsndfile. Touches the file named and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ofSoundFileData {
    std::vector<float> samples;  // interleaved
    std::int64_t frames = 0;
    int channels = 0;
    int sampleRate = 0;
};

// The most decoded data a file may make: past it the file is refused rather
// than filling the memory (about 46 minutes of 48 kHz stereo).
constexpr std::int64_t kMaxSoundFileSamples = std::int64_t(256) << 20;

// Reads the whole file into data. On failure returns false with the reason
// in *error and leaves data as it was.
bool ofSoundFileRead(const std::string& path, ofSoundFileData* data, std::string* error);
