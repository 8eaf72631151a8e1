// Saving the window's current frame to a PNG, SVG or PDF, from a sketch's draw or from
// an input handler. Writes only the path it is given.
#pragma once

#include <string>

// Records the request; the frame cycle saves the frame at the end of the
// frame being drawn (or of the next one, when called outside draw), after
// the draw event and before the frame is shown, so the file holds exactly
// what the window shows. Works in every window, on screen or offscreen.
// A name ending in .svg or .pdf saves the frame as a vector file: the
// drawing calls of a whole frame are recorded, so a request made while a
// frame is drawn saves the next one (the same one when made outside draw).
// A failure is logged as an error; nothing is left at `path` then.
void ofSaveFrame(const std::string& path);

// Whether a vector file asked for still waits for a frame drawn whole.
bool ofSaveFrameWaiting();
// The end of a run (the offscreen window's last frame, the exit sequence):
// the vector files whose frame has been drawn whole are written; each of
// the others gets one error line in the log saying it was not written.
void ofSaveFrameEndRun();
// The same when no whole frame can come (a picture drawn in tiles), for the
// reason given; the recorder is taken away.
void ofSaveFrameGiveUp(const char* why);
