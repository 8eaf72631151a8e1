// Offscreen, with no display: a sketch that draws into a framebuffer of its
// own and binds framebuffer 0 to get back to the frame draws on the frame,
// as in a window; one that reaches framebuffer 0 past the runtime fails the
// render with one line instead of handing on black frames. Each run ends the
// process, so each is a death test.
#define GL_GLEXT_PROTOTYPES 1
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "app/ofRendererKind.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"

namespace {

// Two frames; each must show the red square on the grey background.
class CheckingTarget : public ofRenderTarget {
public:
    int frameCount() override { return 2; }
    long long frameMillis(int index) override { return index * 100LL; }
    bool receiveFrame(int, const unsigned char* rgba, int width, int) override {
        auto at = [&](int x, int y) { return rgba + (static_cast<size_t>(y) * width + x) * 4; };
        if (at(20, 20)[0] != 255 || at(20, 20)[1] != 0) bad++;
        if (at(60, 60)[0] != 40) bad++;
        return true;
    }
    int finish(int framesDone) override {
        std::fprintf(stderr, "frames %d, wrong %d\n", framesDone, bad);
        return bad == 0 && framesDone == 2 ? 0 : 3;
    }
    int bad = 0;
};

// Draws its own framebuffer blue, then binds 0 by the function given and
// draws a red square there.
class TutorialSketch : public ofBaseApp {
public:
    explicit TutorialSketch(void (*bind)(GLenum, GLuint)) : bindFramebuffer(bind) {}
    void setup() override {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &own);
        glBindFramebuffer(GL_FRAMEBUFFER, own);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        ofBackground(40, 40, 40);
    }
    void draw() override {
        glBindFramebuffer(GL_FRAMEBUFFER, own);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        ofSetColor(255, 0, 0);
        ofRect(10, 10, 20, 20);
    }
    void (*bindFramebuffer)(GLenum, GLuint);
    GLuint own = 0;
    GLuint texture = 0;
};

[[noreturn]] void render(void (*bind)(GLenum, GLuint), ofRendererKind kind) {
    ofSetRendererKind(kind);
    static CheckingTarget target;
    static ofAppEGLWindow window(&target, 100, 80);
    ofSetWindowOverride(&window);
    static ofAppGlutWindow sketchWindow;  // replaced by the override
    ofSetupOpenGL(&sketchWindow, 100, 80, OF_WINDOW);
    ofRunApp(new TutorialSketch(bind));
    std::abort();
}

void linkedBind(GLenum target, GLuint framebuffer) {
    glBindFramebuffer(target, framebuffer);
}

void lookedUpBind(GLenum target, GLuint framebuffer) {
    static auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    bind(target, framebuffer);
}

}  // namespace

// On each renderer: the frame's framebuffer is the runtime's, whoever draws.
class FramebufferZero : public testing::TestWithParam<ofRendererKind> {};

TEST_P(FramebufferZero, BindingZeroDrawsOnTheOffscreenFrame) {
    EXPECT_EXIT(render(linkedBind, GetParam()), testing::ExitedWithCode(0), "frames 2, wrong 0");
}

TEST_P(FramebufferZero, ZeroReachedPastTheRuntimeFailsTheRender) {
    EXPECT_EXIT(render(lookedUpBind, GetParam()), testing::ExitedWithCode(1),
                "^frame 0 ended with framebuffer 0 bound, which offscreen is no frame[^\n]*\n$");
}

INSTANTIATE_TEST_SUITE_P(Renderers, FramebufferZero, testing::Values(OF_RENDERER_GL, OF_RENDERER_GLSL),
                         [](const testing::TestParamInfo<ofRendererKind>& info) {
                             return std::string(ofRendererKindName(info.param));
                         });
