// Random numbers, noise (single and in octaves), value mapping and the small
// helpers sketches use: distances, clamping, interpolation, wrapping, degrees.
// Touches the C library's random seed and, for an empty input range, the log;
// nothing else.
#pragma once

#include "utils/ofMathConstants.h"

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

// Noise in octaves: the weighted mean of ofNoise at frequencies 1, 2, 4, ...
// (octave i samples at 2^i times the coordinates), octave i weighing
// falloff^i, so the result stays in [0, 1] and octaves = 1 is ofNoise itself.
// Falloff 0.5 halves each octave's share; it is clamped to [0, 1] (0, or NaN:
// the first octave alone; 1: all octaves alike), so finer octaves never
// outweigh coarser ones. Octaves below 1 count as 1, above 16 as 16: the sixteenth
// is already 2^15 times finer than the first, and the cap bounds the cost of
// a wild argument.
float ofFractalNoise(float x, int octaves, float falloff);
float ofFractalNoise(float x, float y, int octaves, float falloff);
float ofFractalNoise(float x, float y, float z, int octaves, float falloff);
// The same over ofSignedNoise, in [-1, 1].
float ofSignedFractalNoise(float x, int octaves, float falloff);
float ofSignedFractalNoise(float x, float y, int octaves, float falloff);
float ofSignedFractalNoise(float x, float y, float z, int octaves, float falloff);

// Euclidean distance between two points, and its square (no square root).
float ofDist(float x1, float y1, float x2, float y2);
float ofDist(float x1, float y1, float z1, float x2, float y2, float z2);
float ofDistSquared(float x1, float y1, float x2, float y2);
float ofDistSquared(float x1, float y1, float z1, float x2, float y2, float z2);

// value held within the bounds, which may be given either way round; NaN
// stays NaN.
float ofClamp(float value, float min, float max);
// start + (stop - start) * amount: start at 0, stop at 1, beyond them outside
// 0..1.
float ofLerp(float start, float stop, float amount);
// Where value lies from min (0) to max (1), clamped to [0, 1]; min above max
// runs the other way. An empty range (min equal to max) gives 0.
float ofNormalize(float value, float min, float max);
// value brought into [from, to) by adding or taking away whole multiples of
// to - from (angles: ofWrap(a, 0, 360)); the bounds may come either way
// round. An empty range gives from; a non-finite value gives NaN.
float ofWrap(float value, float from, float to);
// Whether min <= value <= max, bounds included, given either way round.
bool ofInRange(float value, float min, float max);

constexpr float ofDegToRad(float degrees) {
    return degrees * 0.0174532925199432957692f;  // DEG_TO_RAD
}
constexpr float ofRadToDeg(float radians) {
    return radians * 57.2957795130823208768f;  // RAD_TO_DEG
}
