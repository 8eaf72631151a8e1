// The current renderer: a pointer, the GL renderer by default.
#include "graphics/ofCurrentRenderer.h"

#include "graphics/ofGLRenderer.h"

namespace {
ofBaseRenderer* current = nullptr;
}  // namespace

void ofSetCurrentRenderer(ofBaseRenderer* renderer) {
    current = renderer;
}

ofBaseRenderer& ofGetCurrentRenderer() {
    if (current == nullptr) return ofGLRenderer::instance();
    return *current;
}
