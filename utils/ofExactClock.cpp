// The exact frame time's state and the refusal of untimed sources under the
// fixed-step clock. Touches the fixed-step clock's readings and, when a
// source is refused without a handler, the log.
#include "utils/ofExactClock.h"

#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"

namespace {

ofExactTime frameTime;
// The clock reading the exact time was set for: any other reading means the
// clock moved without it, and the milliseconds are the truth.
int frameElapsedMillis = 0;
bool frameTimeSet = false;
void (*untimedHandler)(const char*) = nullptr;

}  // namespace

void ofSetExactFrameTime(long long num, long long den) {
    if (den <= 0) return;
    frameTime.num = num;
    frameTime.den = den;
    frameElapsedMillis = ofFixedStepElapsedMillis();
    frameTimeSet = true;
}

ofExactTime ofGetExactElapsedTime() {
    ofExactTime t;
    t.den = 1000;
    if (!ofIsFixedStepClock()) {
        t.num = ofGetElapsedTimeMillis();
        return t;
    }
    const int elapsed = ofFixedStepElapsedMillis();
    if (frameTimeSet && elapsed == frameElapsedMillis) return frameTime;
    t.num = elapsed;
    return t;
}

bool ofAllowUntimedSource(const char* reason) {
    if (!ofIsFixedStepClock()) return true;
    if (untimedHandler != nullptr) {
        untimedHandler(reason);
    } else {
        ofLog(OF_LOG_ERROR, "%s", reason);
    }
    return false;
}

void ofSetUntimedSourceHandler(void (*handler)(const char* reason)) {
    untimedHandler = handler;
}
