// The spectrum of what is playing: magnitudes of the latest mixed samples,
// through FFTW. For the frame loop. Touches the mixer's capture and FFTW.
#pragma once

// nBands magnitudes from 0 Hz up to half the sample rate, band b covering
// bins b*N/nBands .. (b+1)*N/nBands of an FFT of N bins, each the largest
// there. A sine of amplitude a reads about a in its band (Hann window).
// Returns a buffer the runtime keeps, valid until the next call; nBands is
// clamped to 1..8192. All zeros before anything played.
float* ofSoundGetSpectrum(int nBands);
