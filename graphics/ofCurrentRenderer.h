// The renderer the drawing functions use: the default renderer unless a
// window or a test sets another. Touches one global pointer.
#pragma once

class ofBaseRenderer;

// Null brings the default renderer back. The runtime does not own the
// renderer. The one replaced draws what it holds first.
void ofSetCurrentRenderer(ofBaseRenderer* renderer);
ofBaseRenderer& ofGetCurrentRenderer();

// The renderer in place while no other is set: defined by the back-end the
// program links as its default (the fixed-function GL one, gl/), so that
// this folder names no back-end.
ofBaseRenderer& ofDefaultRenderer();
