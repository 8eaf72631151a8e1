// The size a sketch asks for in its ofSetupOpenGL, learnt before anything is
// rendered: its main runs in a child process up to that call, with a window
// that only reports the size. Touches one child process and one pipe.
#pragma once

#include <string>

// Runs sketchMain(argc, argv) in a child whose window reports the size and
// ends it there; the child's prints go to /dev/null. True with *width and
// *height set; false when main never called ofSetupOpenGL (the caller keeps
// its default), with *error saying why when the child could not run.
bool ofRenderAskSketchSize(int (*sketchMain)(int, char**), int argc, char** argv, int* width, int* height,
                           std::string* error);
