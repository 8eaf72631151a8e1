// Rectangles with rounded corners, filled or outlined, placed by the
// rectangle mode (graphics/ofRectMode.h) as ofRect is.
#pragma once

// A w x h rectangle at (x, y) whose four corners are quarter circles of
// radius r: r is limited to half the shorter side (which makes a stadium or
// a circle), and r of 0 or less gives ofRect's rectangle. A negative w or h
// extends it left of or above (x, y), as for ofRect. Each corner has a
// quarter of ofGetCircleResolution()'s corners, at least one segment.
void ofDrawRectRounded(float x, float y, float w, float h, float r);
