// Helpers for the sound tests: sound files written through libsndfile, and
// the measures read off a recording (first sound, pitch, level). Header only.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Writes interleaved samples as a file of the given libsndfile format.
inline bool writeSoundFile(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                           int format) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

// A stereo sequence no two neighbours of which are alike, each sample at
// least 0.1 from zero, so its start is found and every sample checked.
inline std::vector<float> distinctStereo(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames) * 2);
    std::uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        const float m = 0.1f + 0.8f * static_cast<float>(x >> 8) / 16777216.0f;
        v = (x & 1u) != 0 ? m : -m;
    }
    return s;
}

inline std::vector<float> sine(double hz, double amplitude, int frames, int channels, int rate) {
    std::vector<float> s(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (int i = 0; i < frames; i++) {
        const float v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; c++)
            s[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return s;
}

// The first frame of channel c (of n) louder than threshold, or -1.
inline long firstSound(const std::vector<float>& s, int c, int n, float threshold = 1e-4f) {
    for (std::size_t i = static_cast<std::size_t>(c); i < s.size(); i += static_cast<std::size_t>(n)) {
        if (std::fabs(s[i]) > threshold) return static_cast<long>(i / static_cast<std::size_t>(n));
    }
    return -1;
}

// Pitch from the rising zero crossings of channel c over frames [from, to).
inline double pitch(const std::vector<float>& s, int c, int n, long from, long to, int rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (long i = from + 1; i < to; i++) {
        const float a = s[static_cast<std::size_t>((i - 1) * n + c)];
        const float b = s[static_cast<std::size_t>(i * n + c)];
        if (a < 0 && b >= 0) {
            const double t = static_cast<double>(i - 1) + a / (a - b);
            if (first < 0) first = t;
            last = t;
            crossings++;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * rate / (last - first);
}

// Peak amplitude of a sine from its RMS over frames [from, to).
inline double sineAmplitude(const std::vector<float>& s, int c, int n, long from, long to) {
    double sum = 0;
    for (long i = from; i < to; i++) {
        const double v = s[static_cast<std::size_t>(i * n + c)];
        sum += v * v;
    }
    return std::sqrt(2 * sum / static_cast<double>(to - from));
}
