// The registered vector-file back-end: one pointer.
#include "graphics/ofVectorOutput.h"

namespace {
const ofVectorOutput* registered = nullptr;
}  // namespace

void ofSetVectorOutput(const ofVectorOutput* output) {
    registered = output;
}

const ofVectorOutput* ofGetVectorOutput() {
    return registered;
}
