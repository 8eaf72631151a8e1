// ofFlush: draws at once whatever the current renderer holds back to draw
// together. A sketch that mixes GL calls of its own with the drawing
// functions calls it before its own GL, so that its GL lands after the
// shapes drawn before it. Touches the current renderer.
#pragma once

void ofFlush();
