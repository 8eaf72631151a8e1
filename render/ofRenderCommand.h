// The render command that every sketch gets as NAME-render: parses the
// command line, prepares the outputs, splits the frames over processes and
// installs the offscreen window. Writes only the outputs the user names.
#pragma once

// Runs everything before the sketch's own main. Returns the exit status when
// this process is done (a usage error, a failure, or the coordinating parent
// of several jobs), or -1 when this process renders: the caller then runs the
// sketch's main, whose window renders the frames and ends the process.
// sketchMain is the sketch's own main: run up to its ofSetupOpenGL in a
// child to learn the size it asks for when --size is not given.
int ofRenderCommandStart(int argc, char** argv, int (*sketchMain)(int, char**));
