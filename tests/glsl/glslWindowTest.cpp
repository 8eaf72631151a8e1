// The window the GLSL tests run in: a core profile context, the GLSL renderer
// current; the frames' comparison with the fixed-function offscreen frames is
// gl/offscreenMatchTest.cpp, linked in beside this.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/ofRendererKind.h"
#include "glsl/ofGLSLRenderer.h"
#include "graphics/ofCurrentRenderer.h"

TEST(GLSLWindow, RunsTheGLSLRendererOnACoreProfile) {
    EXPECT_EQ(ofGetRendererKind(), OF_RENDERER_GLSL);
    EXPECT_EQ(&ofGetCurrentRenderer(), &ofGLSLRenderer::instance());
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
