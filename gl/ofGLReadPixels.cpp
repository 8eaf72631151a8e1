// The GL renderer's read-back: glReadPixels into caller-owned storage, rows
// turned top-down in place. Sets every pixel-pack setting it relies on and a
// sketch may have changed (row length, skips, alignment, byte order, a bound
// pack buffer) and restores them before returning.
#define GL_GLEXT_PROTOTYPES 1  // glBindBuffer (OpenGL 1.5)
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gl/ofGLReadPixels.h"
#include "gl/ofGLRenderer.h"

namespace {

// The pack settings glReadPixels follows, as found and as needed.
struct PackState {
    GLint packBuffer = 0;
    GLint rowLength = 0;
    GLint skipRows = 0;
    GLint skipPixels = 0;
    GLint alignment = 4;
    GLint swapBytes = GL_FALSE;
    GLint lsbFirst = GL_FALSE;
    GLint imageHeight = 0;
    GLint skipImages = 0;

    void read() {
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
        glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
        glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_PACK_SWAP_BYTES, &swapBytes);
        glGetIntegerv(GL_PACK_LSB_FIRST, &lsbFirst);
        glGetIntegerv(GL_PACK_IMAGE_HEIGHT, &imageHeight);
        glGetIntegerv(GL_PACK_SKIP_IMAGES, &skipImages);
    }
    void apply() const {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
        glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
        glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
        glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        glPixelStorei(GL_PACK_SWAP_BYTES, swapBytes);
        glPixelStorei(GL_PACK_LSB_FIRST, lsbFirst);
        glPixelStorei(GL_PACK_IMAGE_HEIGHT, imageHeight);
        glPixelStorei(GL_PACK_SKIP_IMAGES, skipImages);
    }
};

}  // namespace

void ofGLRenderer::readPixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) {
    if (w <= 0 || h <= 0 || dst == nullptr) return;
    flush();  // what was drawn before the read is in what it reads
    ofGLReadFramePixels(x, y, w, h, frameW, frameH, dst);
}

void ofGLReadFramePixels(int x, int y, int w, int h, int frameW, int frameH, unsigned char* dst) {
    if (w <= 0 || h <= 0 || dst == nullptr) return;
    // The part of the rectangle inside the frame, in 64 bits: no corner of
    // any int rectangle overflows there.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, frameW);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, frameH);
    const bool whole =
        left == x && top == y && right == static_cast<int64_t>(x) + w && bottom == static_cast<int64_t>(y) + h;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (!whole) std::memset(dst, 0, rowBytes * static_cast<std::size_t>(h));

    if (left < right && top < bottom) {
        PackState found;
        found.read();
        PackState needed;
        needed.alignment = 1;
        // Rows of the whole rectangle; the clipped part lands at its place in
        // them, counted from the bottom row as GL counts.
        needed.rowLength = whole ? 0 : w;
        needed.skipPixels = static_cast<GLint>(left - x);
        needed.skipRows = static_cast<GLint>(static_cast<int64_t>(y) + h - bottom);
        needed.apply();
        // GL counts rows from the bottom of the frame.
        glReadPixels(static_cast<GLint>(left), static_cast<GLint>(frameH - bottom), static_cast<GLsizei>(right - left),
                     static_cast<GLsizei>(bottom - top), GL_RGBA, GL_UNSIGNED_BYTE, dst);
        found.apply();
    }

    unsigned char* upper = dst;
    unsigned char* lower = dst + rowBytes * static_cast<std::size_t>(h - 1);
    while (upper < lower) {
        std::swap_ranges(upper, upper + rowBytes, lower);
        upper += rowBytes;
        lower -= rowBytes;
    }
}
