// The current renderer: a pointer, the GL renderer by default.
#include "graphics/ofCurrentRenderer.h"

#include "gl/ofGLRenderer.h"

namespace {
ofBaseRenderer* current = nullptr;
}  // namespace

void ofSetCurrentRenderer(ofBaseRenderer* renderer) {
    // What the renderer being replaced holds is drawn before the next one draws.
    ofGetCurrentRenderer().flush();
    current = renderer;
}

ofBaseRenderer& ofGetCurrentRenderer() {
    if (current == nullptr) return ofGLRenderer::instance();
    return *current;
}
