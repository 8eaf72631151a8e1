// Saving the window's current frame to a PNG, from a sketch's draw or from
// an input handler. Writes only the path it is given.
#pragma once

#include <string>

// Records the request; the frame cycle saves the frame at the end of the
// frame being drawn (or of the next one, when called outside draw), after
// the draw event and before the frame is shown, so the file holds exactly
// what the window shows. Works in every window, on screen or offscreen.
// A failure is logged as an error; nothing is left at `path` then.
void ofSaveFrame(const std::string& path);
