// The mesh benchmark's scene, shared by its runtime and bare programs: 10^5
// vertices as small triangles spread over a 1024x768 frame, a colour each,
// and the options both programs take. Header only; no GL.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace meshbench {

constexpr int kW = 1024;
constexpr int kH = 768;

struct Options {
    int vertices = 99999;  // a multiple of 3
    int frames = 300;
    int warmup = 30;
    bool kept = true;  // the data on the GPU (a VBO) or sent each frame
};

inline Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--kept" || a == "--sent") {
            o.kept = a == "--kept";
            continue;
        }
        if (v == nullptr || (a != "--vertices" && a != "--frames" && a != "--warmup")) {
            std::fprintf(stderr, "%s: usage: [--kept|--sent] [--vertices N] [--frames N] [--warmup N]\n", argv[0]);
            std::exit(2);
        }
        const int n = std::atoi(v);
        if (n < (a == "--warmup" ? 0 : 1)) {
            std::fprintf(stderr, "%s: %s needs a positive whole number, not '%s'\n", argv[0], a.c_str(), v);
            std::exit(2);
        }
        if (a == "--vertices") o.vertices = n - n % 3;
        if (a == "--frames") o.frames = n;
        if (a == "--warmup") o.warmup = n;
        i++;
    }
    return o;
}

// Triangle k's corners: 6 pixels wide, on a grid over the frame.
inline void scene(int vertices, std::vector<float>& xyz, std::vector<float>& rgba) {
    xyz.clear();
    rgba.clear();
    const int triangles = vertices / 3;
    for (int k = 0; k < triangles; k++) {
        const float x = static_cast<float>((k * 7) % (kW - 8)) + 1.0f;
        const float y = static_cast<float>((k * 7 / (kW - 8) * 5) % (kH - 8)) + 1.0f;
        const float corners[9] = {x, y, 0, x + 6, y + 1, 0, x + 2, y + 6, 0};
        xyz.insert(xyz.end(), corners, corners + 9);
        for (int c = 0; c < 3; c++) {
            const float col[4] = {static_cast<float>(k % 255) / 255.0f, static_cast<float>((k / 3) % 255) / 255.0f,
                                  0.5f, 1.0f};
            rgba.insert(rgba.end(), col, col + 4);
        }
    }
}

}  // namespace meshbench
