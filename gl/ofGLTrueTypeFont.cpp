// The GL renderer's outline-font text: each page of the font's coverage atlas
// copied once to an alpha texture (gl/ofGLCoverageTexture.h), and each string's glyphs drawn from it as
// textured quads, blended; a page larger than GL's textures is refused once.
// Touches the current GL context's texture objects, the texture binding, the
// log, and (saved and restored) the blending, texture-environment and enable
// state.
#include <GL/gl.h>

#include "gl/ofGLCoverageTexture.h"
#include "gl/ofGLRenderer.h"

void ofGLRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                              const float* uv, int quadCount) {
    if (quadCount <= 0 || coverage == nullptr || w <= 0 || h <= 0) return;
    // Its own draw, after what the batch holds.
    flush();
    if (!ofGLPrepareGlyphPage(atlas, coverage, w, h, GL_ALPHA8, GL_ALPHA)) return;
    glBindTexture(GL_TEXTURE_2D, atlas.id);

    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    // The texel's alpha times the colour's; an alpha texture leaves the colour as it is.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    if (shader != nullptr) feedShader(xy, 2, -1, -1, uv);
    glDrawArrays(GL_QUADS, 0, quadCount * 4);
    if (shader != nullptr) unfeedShader();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}
