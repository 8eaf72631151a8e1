// Random seeding and linear value mapping. Touches the C library's random
// seed and, for an empty input range, the log; nothing else.
#pragma once

// Seeds the C library's random generator from the clock and the process id.
void ofSeedRandom();

// Maps value linearly from [inputMin, inputMax] onto [outputMin, outputMax],
// optionally clamped to the output range (which may run either way).
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp = false);
