// The current renderer: a pointer, the linked default renderer while unset.
#include "graphics/ofCurrentRenderer.h"

#include "graphics/ofBaseRenderer.h"

namespace {
ofBaseRenderer* current = nullptr;
}  // namespace

void ofSetCurrentRenderer(ofBaseRenderer* renderer) {
    // What the renderer being replaced holds is drawn before the next one draws.
    ofGetCurrentRenderer().flush();
    current = renderer;
}

ofBaseRenderer& ofGetCurrentRenderer() {
    if (current == nullptr) return ofDefaultRenderer();
    return *current;
}
