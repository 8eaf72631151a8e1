// The GL renderer's outline-font text: each page of the font's coverage atlas
// copied once to an alpha texture, and each string's glyphs drawn from it as
// textured quads, blended; a page larger than GL's textures is refused once.
// Touches the current GL context's texture objects, the texture binding, the
// log, and (saved and restored) the blending, texture-environment and enable
// state.
#include <GL/gl.h>

#include "gl/ofGLRenderer.h"
#include "utils/ofUtils.h"

namespace {

// GL's largest texture side, asked once: the context never changes it.
GLint maxTextureSize() {
    static GLint largest = 0;
    if (largest == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}

void uploadAtlas(ofTextureSlot& slot, const unsigned char* coverage, int w, int h) {
    if (slot.id == 0) glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One byte a texel: rows are not four-byte aligned in general.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage);
    glPopClientAttrib();
    slot.width = w;
    slot.height = h;
    slot.stale = false;
}

}  // namespace

void ofGLRenderer::drawGlyphs(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h, const float* xy,
                              const float* uv, int quadCount) {
    if (quadCount <= 0 || coverage == nullptr || w <= 0 || h <= 0) return;
    // Its own draw, after what the batch holds.
    flush();
    // No texture yet also when another renderer drew the font first.
    if (atlas.stale || atlas.id == 0) {
        // A page this GL cannot hold draws nothing (not untextured boxes),
        // and says so once.
        if (w > maxTextureSize() || h > maxTextureSize()) {
            if (!atlas.refused) {
                ofLog(OF_LOG_ERROR,
                      "ofTrueTypeFont: a %d x %d glyph page is larger than the largest texture (%d a side); "
                      "its text is not drawn",
                      w, h, static_cast<int>(maxTextureSize()));
                atlas.refused = true;
            }
            return;
        }
        atlas.refused = false;
        uploadAtlas(atlas, coverage, w, h);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlas.id);
    }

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
