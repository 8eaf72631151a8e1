// Random seeding and linear value mapping. Touches the C library's random
// seed and, for an empty input range, the log; nothing else.
#pragma once

// Seeds the C library's random generator from the clock and the process id.
void ofSeedRandom();
// Seeds it with a fixed value: the same seed gives the same ofRandom sequence.
void ofSeedRandom(int seed);

// A float from min up to but not including max (max may lie below min: then
// from min down to just above max); min itself when the two are equal. Drawn
// from the C library's generator.
float ofRandom(float min, float max);
float ofRandom(float max);  // from 0 up to max
float ofRandomf();          // in [-1, 1]
float ofRandomuf();         // in [0, 1]

// Smooth gradient noise in [0, 1]: continuous, the same for the same input in
// every run (seeding does not change it), 0.5 at whole-number points, and
// repeating only every 256 units along an axis. Defined for every float: a
// coordinate that is NaN or infinite counts as 0 (so ofNoise(NAN) is 0.5 and
// ofSignedNoise(NAN) 0), and huge ones, all whole numbers, fall on the lattice
// point that their exact value modulo 256 names.
float ofNoise(float x);
float ofNoise(float x, float y);
float ofNoise(float x, float y, float z);
// The same noise in [-1, 1].
float ofSignedNoise(float x);
float ofSignedNoise(float x, float y);
float ofSignedNoise(float x, float y, float z);

// Maps value linearly from [inputMin, inputMax] onto [outputMin, outputMax],
// optionally clamped to the output range (which may run either way).
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp = false);
