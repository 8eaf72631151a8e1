// The GL renderer's bitmap text, drawn with glBitmap straight from freeglut's
// exported 8x13 font data, so it needs no glutInit and gives the same pixels
// in every window. Touches the current GL context's raster position and
// (saved and restored) unpacking state.
#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i (OpenGL 1.4)
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "graphics/ofGLRenderer.h"

namespace {

// The layout of freeglut's font record. Each glyph is its advance in pixels
// followed by one byte per row, bottom row first.
struct FreeglutBitmapFont {
    const char* name;
    int quantity;
    int height;
    const GLubyte** characters;
    float xorig;
    float yorig;  // rows below the baseline
};

}  // namespace

extern "C" FreeglutBitmapFont fgFontFixed8x13;

void ofGLRenderer::drawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    batch.flush();
    const FreeglutBitmapFont& font = fgFontFixed8x13;

    // The baseline's start in window coordinates, through whatever transform
    // is current, rounded to the pixel grid so that text never lands a pixel
    // off because of rounding in the matrices.
    GLdouble model[16];
    GLdouble proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble wx = 0.0;
    GLdouble wy = 0.0;
    GLdouble wz = 0.0;
    if (gluProject(x, y, 0.0, model, proj, view, &wx, &wy, &wz) == GL_FALSE) return;
    // Unlike glRasterPos, a window position is valid off screen too, so text
    // that starts left of the window still shows its visible part.
    glWindowPos2i(static_cast<GLint>(std::lround(wx)), static_cast<GLint>(std::lround(wy)));

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    int lineAdvance = 0;
    for (const char* p = text; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(-lineAdvance), static_cast<GLfloat>(-font.height), nullptr);
            lineAdvance = 0;
            continue;
        }
        const GLubyte* glyph = font.characters[c];
        glBitmap(glyph[0], font.height, font.xorig, font.yorig, static_cast<GLfloat>(glyph[0]), 0.0f, glyph + 1);
        lineAdvance += glyph[0];
    }

    glPopClientAttrib();
}
