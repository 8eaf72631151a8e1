// The pixels the batch tests compare: a test image whose every pixel differs
// from its neighbours, and a failure message for two frames that differ.
// Header only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// w x h RGBA: red across, green down, blue in a checker, alpha varying.
inline std::vector<unsigned char> gradient(int w, int h) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = static_cast<unsigned char>(((x ^ y) & 1) != 0 ? 230 : 20);
            p[3] = static_cast<unsigned char>(120 + (x + y) % 136);
        }
    }
    return px;
}

// Pixels that differ between two RGBA frames w wide, and the first.
inline std::string difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int w) {
    long n = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2] && a[i + 3] == b[i + 3]) continue;
        if (n == 0) first = i / 4;
        n++;
    }
    if (n == 0) return "none";
    return std::to_string(n) + " pixels, the first at x=" + std::to_string(first % static_cast<std::size_t>(w)) +
           " y=" + std::to_string(first / static_cast<std::size_t>(w));
}
