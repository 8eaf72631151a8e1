// The GL renderer's images: each image's pixels copied to a GL texture on the
// first draw after they change, drawn as a textured quad. Touches the current
// GL context's texture objects, the texture binding and the log.
#include <GL/gl.h>

#include <cstring>

#include "graphics/ofGLRenderer.h"
#include "utils/ofUtils.h"

namespace {

// Static, as the shapes' corners are: the vertex pointer outlives the draw.
float imageCorners[8];
const float imageTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};

// GL's largest texture side, asked once: the context never changes it.
GLint maxTextureSize() {
    static GLint largest = 0;
    if (largest == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}

void upload(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    if (slot.id == 0) glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
    // RGBA8 rows are always four-byte aligned: the default unpacking fits.
    if (slot.width != w || slot.height != h) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        slot.width = w;
        slot.height = h;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    slot.stale = false;
}

}  // namespace

void ofGLRenderer::drawImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h, float x, float y, float dw,
                             float dh) {
    if (w <= 0 || h <= 0 || rgba == nullptr) return;
    // GL would make no texture and the quad would show the bare colour.
    const GLint largest = maxTextureSize();
    if (w > largest || h > largest) {
        if (!slot.refused) {
            ofLog(OF_LOG_ERROR, "ofImage: %d x %d pixels is larger than the largest texture (%d a side); not drawn", w,
                  h, static_cast<int>(largest));
            slot.refused = true;
        }
        return;
    }
    slot.refused = false;
    if (slot.stale) {
        upload(slot, rgba, w, h);
    } else {
        glBindTexture(GL_TEXTURE_2D, slot.id);
    }

    // The first pixel row is the top of the image and of the quad.
    const float corners[8] = {x, y, x + dw, y, x + dw, y + dh, x, y + dh};
    std::memcpy(imageCorners, corners, sizeof(imageCorners));
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, imageCorners);
    glTexCoordPointer(2, GL_FLOAT, 0, imageTexCoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Back to the defaults that every other drawing call assumes.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ofGLRenderer::releaseImage(ofTextureSlot& slot) {
    if (slot.id != 0) glDeleteTextures(1, &slot.id);
    slot = ofTextureSlot();
}
