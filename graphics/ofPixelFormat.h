// The layout of one pixel in a frame handed from the window to its outputs.
// Declarations only; touches nothing.
#pragma once

#include <cstddef>

enum ofPixelFormat {
    OF_PIXELS_RGBA8 = 0  // four bytes a pixel, red first, 0..255
};

// Bytes one pixel of `format` takes.
inline std::size_t ofBytesPerPixel(ofPixelFormat format) {
    switch (format) {
        case OF_PIXELS_RGBA8: return 4;
    }
    return 4;
}

// width x height pixels of `format`, as a byte count.
inline std::size_t ofFrameBytes(int width, int height, ofPixelFormat format) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * ofBytesPerPixel(format);
}
