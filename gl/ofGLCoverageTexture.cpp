// Coverage textures (one byte a texel) for both GL renderers. Touches the
// current GL context's texture objects, the texture binding, the unpacking
// settings (put back) and the log.
#include "gl/ofGLCoverageTexture.h"

#include <GL/gl.h>

#include "gl/ofGLImageTexture.h"
#include "utils/ofUtils.h"

void ofGLUploadCoverage(unsigned int texture, const unsigned char* bytes, int w, int h, int filter,
                        unsigned int internalFormat, unsigned int format) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of one byte a texel are not four-byte aligned in general. The
    // settings are kept by hand: a core context has no attribute stack.
    const GLenum names[4] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS};
    const GLint wanted[4] = {1, 0, 0, 0};
    GLint kept[4] = {4, 0, 0, 0};
    for (int i = 0; i < 4; i++) {
        glGetIntegerv(names[i], &kept[i]);
        glPixelStorei(names[i], wanted[i]);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, bytes);
    for (int i = 0; i < 4; i++) glPixelStorei(names[i], kept[i]);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ofGLPrepareGlyphPage(ofTextureSlot& atlas, const unsigned char* coverage, int w, int h,
                          unsigned int internalFormat, unsigned int format) {
    if (!atlas.stale && atlas.id != 0) return true;
    const int largest = ofGLMaxTextureSize();
    if (w > largest || h > largest) {
        if (!atlas.refused) {
            ofLog(OF_LOG_ERROR,
                  "ofTrueTypeFont: a %d x %d glyph page is larger than the largest texture (%d a side); "
                  "its text is not drawn",
                  w, h, largest);
            atlas.refused = true;
        }
        return false;
    }
    atlas.refused = false;
    if (atlas.id == 0) glGenTextures(1, &atlas.id);
    ofGLUploadCoverage(atlas.id, coverage, w, h, GL_LINEAR, internalFormat, format);
    atlas.width = w;
    atlas.height = h;
    atlas.stale = false;
    return true;
}
