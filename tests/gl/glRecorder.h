// What the wrapped GL and GLUT calls of a GL test binary recorded.

#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

// What the runtime passed to the wrapped GL and GLUT calls of a GL test
// binary. Every wrapper forwards to the real call.
namespace glRecorder {

struct DrawCall {
    GLenum mode;
    GLint first;
    GLsizei count;
    std::vector<float> vertices;  // x, y pairs read from the vertex pointer
    float color[4];               // GL_CURRENT_COLOR at the draw
    bool blend;                   // GL_BLEND at the draw
    bool lineSmooth;              // GL_LINE_SMOOTH at the draw
    std::vector<float> colors;    // r, g, b, a per vertex, when the float colour array is on
    GLuint texture;               // the 2D texture bound and enabled, 0 when texturing is off
    std::vector<float> clip;      // x, y, z, w read from a four-float vertex pointer
};

// While on, wrapped calls also append their names to callLog.
void record(bool on);

const std::vector<DrawCall>& draws();
void clearDraws();

struct WindowSetup {
    int initArgc = -1;
    std::string initArgv0;
    unsigned int displayMode = 0;
    int initWidth = -1;
    int initHeight = -1;
    std::string title = "<none>";
    int createWindowCalls = 0;
    int graphicDefaultsCalls = 0;
};
const WindowSetup& windowSetup();

struct Registration {
    std::string name;
    void* fn;
};
const std::vector<Registration>& registrations();

const std::vector<unsigned int>& sleeps();  // usleep arguments, in order
void clearSleeps();

struct Viewport {
    int x, y, w, h;
};
Viewport lastViewport();

// While on, each glutSwapBuffers first reads the back buffer (RGB, bottom row
// first) into swappedPixels.
void captureOnSwap(bool on);
const std::vector<unsigned char>& swappedPixels();

}  // namespace glRecorder
