// Arcs of circles and ellipses: filled as a pie slice, outlined as the open
// curve alone, in the current colour and circle resolution.
#pragma once

// The arc of the ellipse centred on (x, y) with radii rx, ry, from angle
// `from` to angle `to` in degrees: 0 points along +x and angles grow toward
// +y, so clockwise on screen, as ofRotate turns. The arc runs from `from`
// toward `to` whichever is larger (to < from runs anticlockwise), at most one
// full turn. Filled (ofFill), it is the slice between the arc and the centre;
// outlined (ofNoFill), only the arc. Its corners are those a full circle of
// ofGetCircleResolution() corners would have in that span, at least one
// segment.
void ofDrawArc(float x, float y, float rx, float ry, float from, float to);
