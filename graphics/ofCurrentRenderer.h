// The renderer the drawing functions use; the GL renderer unless a test or a
// window sets another. Touches one global pointer.
#pragma once

class ofBaseRenderer;

// Null brings the GL renderer back. The runtime does not own the renderer.
// The one replaced draws what it holds first.
void ofSetCurrentRenderer(ofBaseRenderer* renderer);
ofBaseRenderer& ofGetCurrentRenderer();
