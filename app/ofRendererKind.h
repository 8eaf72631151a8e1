// Which renderer a window installs: the fixed-function GL one (the default)
// or the programmable GLSL one. A sketch may ask for one in its main; a user
// may pick one with RINGS_RENDERER=gl|glsl, and NAME-render with
// --renderer. Touches its own globals, the environment (read) and the
// current renderer.
#pragma once

#include <string>

enum ofRendererKind {
    OF_RENDERER_GL = 0,   // fixed-function GL, compatibility profile
    OF_RENDERER_GLSL = 1  // shaders on a GL 3.3 core profile context
};

// For a sketch that wants one renderer always: call before ofSetupOpenGL.
// It wins over RINGS_RENDERER and --renderer.
void ofSetRendererKind(ofRendererKind kind);

// The user's pick (the render command's --renderer): wins over
// RINGS_RENDERER, not over the sketch's own call.
void ofPickRendererKind(ofRendererKind kind);

// The renderer the next window installs: the sketch's call, else the user's
// pick, else RINGS_RENDERER, else OF_RENDERER_GL. A RINGS_RENDERER that is
// neither gl nor glsl is said once on stderr and gives the default.
ofRendererKind ofGetRendererKind();

// "gl" or "glsl"; false for anything else.
bool ofParseRendererKind(const std::string& text, ofRendererKind* kind);
const char* ofRendererKindName(ofRendererKind kind);

// Called by a window once its context is current: the chosen renderer
// becomes the current one.
void ofInstallRenderer(ofRendererKind kind);
