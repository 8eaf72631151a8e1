// The exact time of the frame being drawn, for media that must follow the
// clock to the frame (movies): a fraction of seconds, set by the offscreen
// window for each frame of a render. Pure state; touches nothing else.
#pragma once

// seconds = num / den, den > 0.
struct ofExactTime {
    long long num = 0;
    long long den = 1;
};

// Called by the offscreen window with each frame's fixed-step time (after
// ofSetFixedStepClock): that frame's time as an exact fraction of seconds.
void ofSetExactFrameTime(long long num, long long den);

// The elapsed time now, exactly where it is known: on the fixed-step clock,
// the exact time of the frame set above, or its whole milliseconds when
// nothing set one for this clock reading (a sketch that reset the origin, a
// test that sets the clock itself); on the wall clock, ofGetElapsedTimeMillis.
ofExactTime ofGetExactElapsedTime();

// A source that has no exact time (a camera) asks whether it may run: on the
// wall clock it may (true); on the fixed-step clock it may not, and the
// handler that the render set is told why (it ends the render), or, when
// none is set, the reason is logged as an error. Returns false then.
bool ofAllowUntimedSource(const char* reason);
void ofSetUntimedSourceHandler(void (*handler)(const char* reason));
