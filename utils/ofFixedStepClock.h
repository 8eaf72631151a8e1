// The fixed-step clock: while it is on, the elapsed-time functions of
// utils/ofUtils.h report a time that is set, not read from the wall clock.
// Pure state and arithmetic; touches nothing else.
#pragma once

// Turns the fixed-step clock on (or moves it) so that from now on the elapsed
// time is exactly elapsedMillis since the run's origin, however long drawing
// takes. The value is 64-bit; the elapsed-time functions then report what they
// would report at that elapsed time on the wall clock: ofGetElapsedTimeMillis
// the low 32 bits as a signed int (negative past 2^31 ms), ofGetElapsedTimef
// that int converted to float and divided by 1000.0f.
void ofSetFixedStepClock(long long elapsedMillis);

// Back to the wall clock.
void ofClearFixedStepClock();

bool ofIsFixedStepClock();

// Elapsed milliseconds as the fixed-step clock reports them (only meaningful
// while it is on): the set time less the origin, wrapped to a signed 32-bit int.
int ofFixedStepElapsedMillis();

// Called by ofResetElapsedTimeCounter: the set time becomes the origin.
void ofResetFixedStepOrigin();

// The elapsed time of frame k of a run that starts at startMillis and steps at
// fpsNum / fpsDen frames per second:
//     startMillis + floor(k * 1000 * fpsDen / fpsNum)
// in exact integer arithmetic, each frame worked out from k alone, so no
// rounding accumulates however long the run. Needs k >= 0, fpsNum > 0 and
// fpsDen > 0; otherwise, or when the result does not fit, it returns
// LLONG_MIN, which no run starting at a time of 0 or later produces.
long long ofFixedStepMillis(long long startMillis, long long k, long long fpsNum, long long fpsDen);

// The same for a rate given as a double, taken as the shortest decimal that
// reads back as the same double: 29.97 is exactly 2997 / 100 and 0.1 is 1 / 10.
// A rate that is not finite and positive, or whose decimal needs more than 18
// digits on either side of the point (below 1e-18 or above about 9.2e18
// frames per second), gives LLONG_MIN.
long long ofFixedStepMillis(long long startMillis, long long k, double fps);
