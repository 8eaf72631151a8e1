// glReadPixels into caller-owned storage, rows turned top-down in place.
// Touches the current context's pack alignment, restored before returning.
#include "graphics/ofReadPixels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

#include "app/ofAppRunner.h"

void ofReadPixelsTopDown(int x, int y, int w, int h, unsigned char* dst) {
    if (w <= 0 || h <= 0 || dst == nullptr) return;
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom of the window.
    glReadPixels(x, ofGetHeight() - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dst);
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);

    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    unsigned char* top = dst;
    unsigned char* bottom = dst + rowBytes * static_cast<std::size_t>(h - 1);
    while (top < bottom) {
        std::swap_ranges(top, top + rowBytes, bottom);
        top += rowBytes;
        bottom -= rowBytes;
    }
}
