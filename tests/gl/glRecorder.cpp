// Wrappers that record (and forward) the GL and GLUT calls of GL test binaries.

#include "tests/gl/glRecorder.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "tests/support/callLog.h"

namespace {

// Captures the arguments and GL state of intercepted calls in file-wide variables, which the
// glRecorder accessors hand to tests. Each wrapper stores what it needs, then passes the call on.
// Names go to callLog only while recording is on, whereas draws, sleeps, registrations, window
// setup and the viewport are stored regardless. A draw is pieced together from the last
// glVertexPointer call and from state queried at glDrawArrays. Draws and sleeps pile up until
// cleared; setup and registrations have no reset and span the whole process.
bool recording = false;
std::vector<glRecorder::DrawCall> drawCalls;
glRecorder::WindowSetup setup;
std::vector<glRecorder::Registration> regs;
std::vector<unsigned int> sleepArgs;
glRecorder::Viewport viewport{-1, -1, -1, -1};
// Only the address is kept, because GL reads client arrays at draw time; the floats are fetched in
// the glDrawArrays wrapper.
const GLvoid* vertexPointer = nullptr;
GLint vertexSize = 0;
GLsizei vertexStride = 0;
bool captureSwaps = false;
std::vector<unsigned char> swapPixels;

void note(const char* name) {
    if (recording) callLog::add(name);
}

}  // namespace

extern "C" {

// These pairs follow the naming of ld's --wrap option: calls to f land in __wrap_f, and __real_f
// reaches the original. C linkage leaves names unmangled, so the one C++ function is spelled by
// its mangled name.
void __real_glutInit(int*, char**);
void __real_glutInitDisplayMode(unsigned int);
void __real_glutInitWindowSize(int, int);
int __real_glutCreateWindow(const char*);
void __real__Z22ofSetupGraphicDefaultsv();
void __real_glClear(GLbitfield);
void __real_glViewport(GLint, GLint, GLsizei, GLsizei);
void __real_glutSwapBuffers();
int __real_usleep(useconds_t);
void __real_glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*);
void __real_glDrawArrays(GLenum, GLint, GLsizei);
void __real_glPushAttrib(GLbitfield);
void __real_glPopAttrib();

void __wrap_glutInit(int* argc, char** argv) {
    // Copied before forwarding, since glutInit removes the arguments it recognises from argc and
    // argv.
    setup.initArgc = *argc;
    setup.initArgv0 = argv[0];
    __real_glutInit(argc, argv);
}
void __wrap_glutInitDisplayMode(unsigned int mode) {
    setup.displayMode = mode;
    __real_glutInitDisplayMode(mode);
}
void __wrap_glutInitWindowSize(int w, int h) {
    setup.initWidth = w;
    setup.initHeight = h;
    __real_glutInitWindowSize(w, h);
}
int __wrap_glutCreateWindow(const char* title) {
    setup.title = title;
    setup.createWindowCalls++;
    return __real_glutCreateWindow(title);
}
void __wrap__Z22ofSetupGraphicDefaultsv() {
    setup.graphicDefaultsCalls++;
    __real__Z22ofSetupGraphicDefaultsv();
}

void __wrap_glClear(GLbitfield mask) {
    // Any other mask is logged with a question mark, so a test comparing the joined log fails on a
    // wrong mask.
    if (mask == (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT))
        note("clear");
    else
        note("clear?");
    __real_glClear(mask);
}
void __wrap_glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    viewport = {x, y, w, h};
    __real_glViewport(x, y, w, h);
}
void __wrap_glutSwapBuffers() {
    note("swap");
    // Must run before the real swap, after which the back buffer's contents are undefined.
    if (captureSwaps) {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        swapPixels.resize(static_cast<size_t>(vp[2]) * vp[3] * 3);
        glReadBuffer(GL_BACK);
        // Drops row padding to match the buffer size: a 3-pixel RGB row takes 9 bytes, where the
        // default alignment of 4 would write 12.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, swapPixels.data());
    }
    __real_glutSwapBuffers();
}
int __wrap_usleep(useconds_t us) {
    sleepArgs.push_back(us);
    return __real_usleep(us);
}
void __wrap_glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* ptr) {
    vertexPointer = ptr;
    // A size of 0 marks non-float data, so the draw wrapper skips it instead of misreading it as
    // floats.
    vertexSize = (type == GL_FLOAT) ? size : 0;
    vertexStride = stride;
    __real_glVertexPointer(size, type, stride, ptr);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    note("draw");
    // Positional initialisers: their order must match the fields of DrawCall.
    glRecorder::DrawCall call{mode, first, count, {}, {0, 0, 0, 0}, false, false, {}, 0, {}};
    glGetFloatv(GL_CURRENT_COLOR, call.color);
    call.blend = glIsEnabled(GL_BLEND);
    call.lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
    // Two-float vertices are copied, packed or interleaved.
    if (vertexSize == 2 && vertexPointer != nullptr) {
        // Stride is in bytes and step in floats. Zero means tightly packed, so step is 2; a stride
        // of 24 gives 24 / 4 = 6.
        const std::ptrdiff_t step = vertexStride == 0 ? 2 : vertexStride / static_cast<GLsizei>(sizeof(float));
        const float* v = static_cast<const float*>(vertexPointer);
        // Starts at first, so vertices[0] belongs to that vertex: first 4, count 2, packed, copies
        // v[8] to v[11].
        for (GLsizei i = first; i < first + count; i++) {
            call.vertices.push_back(v[i * step]);
            call.vertices.push_back(v[i * step + 1]);
        }
    }
    if (vertexSize == 4 && vertexPointer != nullptr) {
        const std::ptrdiff_t step = vertexStride == 0 ? 4 : vertexStride / static_cast<GLsizei>(sizeof(float));
        const float* v = static_cast<const float*>(vertexPointer);
        for (GLsizei i = first; i < first + count; i++)
            call.clip.insert(call.clip.end(), v + i * step, v + i * step + 4);
    }
    // The colour array has no wrapper of its own, so its layout is asked of GL at each draw.
    GLint colorType = 0;
    GLint colorSize = 0;
    GLint colorStride = 0;
    glGetIntegerv(GL_COLOR_ARRAY_TYPE, &colorType);
    glGetIntegerv(GL_COLOR_ARRAY_SIZE, &colorSize);
    glGetIntegerv(GL_COLOR_ARRAY_STRIDE, &colorStride);
    void* colorPointer = nullptr;
    glGetPointerv(GL_COLOR_ARRAY_POINTER, &colorPointer);
    // Colours stay empty unless the array is enabled and holds four floats per vertex.
    if (glIsEnabled(GL_COLOR_ARRAY) && colorType == GL_FLOAT && colorSize == 4 && colorPointer != nullptr) {
        const std::ptrdiff_t step = colorStride == 0 ? 4 : colorStride / static_cast<GLint>(sizeof(float));
        const float* c = static_cast<const float*>(colorPointer);
        for (GLsizei i = first; i < first + count; i++) {
            for (int k = 0; k < 4; k++) call.colors.push_back(c[i * step + k]);
        }
    }
    if (glIsEnabled(GL_TEXTURE_2D)) {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        call.texture = static_cast<GLuint>(bound);
    }
    drawCalls.push_back(std::move(call));
    __real_glDrawArrays(mode, first, count);
}
void __wrap_glPushAttrib(GLbitfield mask) {
    note(mask == (GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT) ? "pushAttrib" : "pushAttrib?");
    __real_glPushAttrib(mask);
}
void __wrap_glPopAttrib() {
    note("popAttrib");
    __real_glPopAttrib();
}

// Defines the wrapper for one callback setter: ## builds the two linker names and # turns the
// setter's name into the recorded string. For glutIdleFunc it defines __wrap_glutIdleFunc and
// records "glutIdleFunc".
#define RECORD_REGISTRATION(fn, type)                       \
    void __real_##fn(type);                                 \
    void __wrap_##fn(type cb) {                             \
        regs.push_back({#fn, reinterpret_cast<void*>(cb)}); \
        __real_##fn(cb);                                    \
    }

// The macro writes "type cb", which a bare function pointer type cannot form, so each signature
// needs a typedef.
typedef void (*MouseCb)(int, int, int, int);
typedef void (*MotionCb)(int, int);
typedef void (*VoidCb)();
typedef void (*KeyCb)(unsigned char, int, int);
typedef void (*SpecialCb)(int, int, int);

RECORD_REGISTRATION(glutMouseFunc, MouseCb)
RECORD_REGISTRATION(glutMotionFunc, MotionCb)
RECORD_REGISTRATION(glutPassiveMotionFunc, MotionCb)
RECORD_REGISTRATION(glutIdleFunc, VoidCb)
RECORD_REGISTRATION(glutDisplayFunc, VoidCb)
RECORD_REGISTRATION(glutKeyboardFunc, KeyCb)
RECORD_REGISTRATION(glutKeyboardUpFunc, KeyCb)
RECORD_REGISTRATION(glutSpecialFunc, SpecialCb)
RECORD_REGISTRATION(glutSpecialUpFunc, SpecialCb)
RECORD_REGISTRATION(glutReshapeFunc, MotionCb)

}  // extern "C"

namespace glRecorder {

void record(bool on) {
    recording = on;
}
// A live reference: later draws append to it and clearDraws empties it, so copy whatever must
// outlast either.
const std::vector<DrawCall>& draws() {
    return drawCalls;
}
void clearDraws() {
    drawCalls.clear();
}
const WindowSetup& windowSetup() {
    return setup;
}
const std::vector<Registration>& registrations() {
    return regs;
}
const std::vector<unsigned int>& sleeps() {
    return sleepArgs;
}
void clearSleeps() {
    sleepArgs.clear();
}
Viewport lastViewport() {
    return viewport;
}
// Switching off keeps the last captured pixels.
void captureOnSwap(bool on) {
    captureSwaps = on;
}
const std::vector<unsigned char>& swappedPixels() {
    return swapPixels;
}

}  // namespace glRecorder
