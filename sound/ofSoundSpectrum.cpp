// The spectrum: a Hann-windowed real FFT (FFTW, single precision) of the
// mixer's latest samples, folded into bands. The plan and buffers are made
// on the first call for a size and kept, so later calls allocate nothing.
// Touches the mixer's capture and FFTW's planner.
#include "sound/ofSoundSpectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/ofSoundMixer.h"

namespace {
int size = 0;
fftwf_plan plan = nullptr;
float* in = nullptr;
fftwf_complex* out = nullptr;
std::vector<float> window;
float windowSum = 1;
std::vector<float> bands;

void prepare(int n) {
    if (n == size) return;
    if (plan != nullptr) fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);
    size = n;
    in = fftwf_alloc_real(static_cast<std::size_t>(n));
    out = fftwf_alloc_complex(static_cast<std::size_t>(n) / 2 + 1);
    plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    window.resize(static_cast<std::size_t>(n));
    windowSum = 0;
    for (int i = 0; i < n; i++) {
        window[static_cast<std::size_t>(i)] =
            0.5f - 0.5f * std::cos(2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(n));
        windowSum += window[static_cast<std::size_t>(i)];
    }
}
}  // namespace

float* ofSoundGetSpectrum(int nBands) {
    nBands = std::clamp(nBands, 1, 8192);
    // At least 2048 samples (about 43 ms at 48 kHz), and two bins a band.
    int n = 2048;
    while (n / 2 < nBands * 2 && n < ofSoundMixer::kCaptureSize) n *= 2;
    prepare(n);
    if (bands.size() < static_cast<std::size_t>(nBands)) bands.resize(static_cast<std::size_t>(nBands));
    std::fill(bands.begin(), bands.end(), 0.0f);
    if (!ofSoundMixer::latest(in, n)) return bands.data();
    for (int i = 0; i < n; i++) in[i] *= window[static_cast<std::size_t>(i)];
    fftwf_execute(plan);
    const int bins = n / 2;
    // Twice over the window's sum: a sine's amplitude, as its one-sided peak.
    const float scale = 2.0f / windowSum;
    for (int b = 0; b < nBands; b++) {
        const int lo = static_cast<int>(static_cast<long long>(b) * bins / nBands);
        int hi = static_cast<int>(static_cast<long long>(b + 1) * bins / nBands);
        if (hi <= lo) hi = lo + 1;
        float best = 0;
        for (int k = lo; k < hi; k++) best = std::max(best, std::hypot(out[k][0], out[k][1]) * scale);
        bands[static_cast<std::size_t>(b)] = best;
    }
    return bands.data();
}
