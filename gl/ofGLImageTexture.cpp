// Images' textures for both GL renderers. Touches the current GL context's
// texture objects and the texture binding, and the log.
#include "gl/ofGLImageTexture.h"

#include <GL/gl.h>

#include <cmath>

#include "utils/ofUtils.h"

namespace {

// Where (x, y) of the drawing units lands in window pixels (x right, y up),
// through the CPU copies of the matrices.
bool toWindow(const ofMatrix4x4& modelview, const ofMatrix4x4& projection, int frameW, int frameH, float x, float y,
              double* wx, double* wy) {
    float eye[4];
    float clip[4];
    modelview.transform(x, y, 0.0f, eye);
    projection.transform(eye[0], eye[1], eye[2], clip);
    if (!(clip[3] > 0.0f)) return false;
    *wx = (static_cast<double>(clip[0]) / clip[3] * 0.5 + 0.5) * frameW;
    *wy = (static_cast<double>(clip[1]) / clip[3] * 0.5 + 0.5) * frameH;
    return true;
}

// Within about a thousandth of a pixel: the float matrices of the screen
// projection miss whole pixels by far less, a fractional position by more.
bool within(double a, double b) {
    return std::fabs(a - b) < 1.0 / 1024.0;
}
bool wholePixel(double v) {
    return within(v, std::nearbyint(v));
}

}  // namespace

int ofGLMaxTextureSize() {
    static GLint largest = 0;
    if (largest == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return static_cast<int>(largest);
}

bool ofGLImageFits(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba == nullptr) return false;
    const int largest = ofGLMaxTextureSize();
    if (w > largest || h > largest) {
        if (!slot.refused) {
            ofLog(OF_LOG_ERROR, "ofImage: %d x %d pixels is larger than the largest texture (%d a side); not drawn", w,
                  h, largest);
            slot.refused = true;
        }
        return false;
    }
    slot.refused = false;
    return true;
}

void ofGLUploadImage(ofTextureSlot& slot, const unsigned char* rgba, int w, int h) {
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
        slot.nearest = false;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    slot.stale = false;
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ofGLImageOnPixels(const ofMatrixStack& matrices, int frameW, int frameH, float x, float y, float dw, float dh,
                       int w, int h) {
    if (dw != static_cast<float>(w) || dh != static_cast<float>(h)) return false;
    // The corners' window positions are whole and one pixel apart per texel.
    const ofMatrix4x4& mv = matrices.get(OF_MATRIX_MODELVIEW);
    const ofMatrix4x4& proj = matrices.get(OF_MATRIX_PROJECTION);
    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    double cx = 0;
    double cy = 0;
    return toWindow(mv, proj, frameW, frameH, x, y, &ax, &ay) &&
           toWindow(mv, proj, frameW, frameH, x + dw, y, &bx, &by) &&
           toWindow(mv, proj, frameW, frameH, x, y + dh, &cx, &cy) && wholePixel(ax) && wholePixel(ay) &&
           within(bx - ax, dw) && within(by, ay) && within(cx, ax) && within(ay - cy, dh);
}

void ofGLSetTextureSampling(unsigned int texture, bool nearest) {
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
}
