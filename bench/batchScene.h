// The batch benchmark's scenes, shared by the runtime sketch and the bare GL
// program so that both draw the same shapes in the same colours: command
// line, positions, colours, the sprite's pixels, the text lines, and the
// frame timing and page-fault count both report. Touches no GL.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Under callgrind, only the timed frames are counted (run with
// --collect-atstart=no); elsewhere these do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace batch {

enum Shape {
    CIRCLES,
    RECTS,
    LINES,
    SPRITES,
    TEXT,
    TREE  // count branches, push, rotate, line, translate and pop each
};

struct Options {
    Shape shape = RECTS;
    int count = 10000;
    int frames = 200;            // timed frames
    int warmup = 20;             // frames before the timing starts
    double seconds = 0;          // and at least this long
    const char* dump = nullptr;  // with --dump FILE: one frame's pixels, then exit
};

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int kCircleResolution = 36;
constexpr float kCircleRadius = 8.0f;
constexpr float kRectSize = 8.0f;
constexpr int kSprite = 32;
constexpr int kTextChars = 33;

inline void usageError(const char* program, const std::string& message) {
    std::fprintf(stderr,
                 "%s: %s (usage: --shape circles|rects|lines|sprites|text|tree --count N [--frames N] [--warmup N] "
                 "[--seconds S] [--dump FILE])\n",
                 program, message.c_str());
    std::exit(2);
}

inline int positiveInt(const char* program, const char* name, const char* value, int least) {
    char* end = nullptr;
    const long v = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || v < least || v > 10000000) {
        usageError(program, std::string(name) + " must be a whole number from " + std::to_string(least) +
                                " to 10000000, not '" + value + "'");
    }
    return static_cast<int>(v);
}

inline Options parse(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "batch";
    Options o;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usageError(program, a + " needs a value");
        const char* v = argv[++i];
        if (a == "--shape") {
            const std::string s = v;
            if (s == "circles")
                o.shape = CIRCLES;
            else if (s == "rects")
                o.shape = RECTS;
            else if (s == "lines")
                o.shape = LINES;
            else if (s == "sprites")
                o.shape = SPRITES;
            else if (s == "text")
                o.shape = TEXT;
            else if (s == "tree")
                o.shape = TREE;
            else
                usageError(program, "unknown shape '" + s + "'");
        } else if (a == "--count") {
            o.count = positiveInt(program, "--count", v, 1);
        } else if (a == "--frames") {
            o.frames = positiveInt(program, "--frames", v, 1);
        } else if (a == "--warmup") {
            o.warmup = positiveInt(program, "--warmup", v, 0);
        } else if (a == "--seconds") {
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (end == v || *end != '\0' || !(o.seconds >= 0 && o.seconds <= 3600)) {
                usageError(program, std::string("--seconds must be a number from 0 to 3600, not '") + v + "'");
            }
        } else if (a == "--dump") {
            o.dump = v;
        } else {
            usageError(program, "unknown option '" + a + "'");
        }
    }
    return o;
}

// Where shape i goes: spread over the window, on quarter pixels, so that
// rounding at fractional positions is part of what both sides must agree on.
inline float posX(int i) {
    return static_cast<float>((i * 37) % 1000) + 0.25f * static_cast<float>(i % 4);
}
inline float posY(int i) {
    return static_cast<float>((i * 53) % 740) + 0.25f * static_cast<float>((i / 4) % 4);
}
// Sprites on whole pixels, as sprites are usually placed.
inline float spriteX(int i) {
    return static_cast<float>((i * 37) % (kW - kSprite));
}
inline float spriteY(int i) {
    return static_cast<float>((i * 53) % (kH - kSprite));
}
// A line's far end: never zero length, every direction.
inline float lineDx(int i) {
    return static_cast<float>(3 + i % 13) * ((i & 1) != 0 ? 1.0f : -1.0f);
}
inline float lineDy(int i) {
    return static_cast<float>(i % 9 - 4) + 0.5f;
}
// Each shape's colour, alpha from half to nearly opaque.
inline void colour(int i, int rgba[4]) {
    rgba[0] = (i * 7) % 256;
    rgba[1] = (i * 13 + 80) % 256;
    rgba[2] = (i * 29 + 160) % 256;
    rgba[3] = 128 + i % 128;
}

// The sprite: RGBA, top row first, with some transparent texels.
inline std::vector<unsigned char> spritePixels() {
    std::vector<unsigned char> px(static_cast<size_t>(kSprite) * kSprite * 4);
    for (int y = 0; y < kSprite; y++) {
        for (int x = 0; x < kSprite; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kSprite + x) * 4];
            const int dx = x - 16;
            const int dy = y - 16;
            p[0] = static_cast<unsigned char>(x * 8);
            p[1] = static_cast<unsigned char>(y * 8);
            p[2] = static_cast<unsigned char>(255 - x * 4);
            p[3] = static_cast<unsigned char>(dx * dx + dy * dy < 200 ? 255 : 0);
        }
    }
    return px;
}

// Text line i, 33 characters, and where its baseline starts.
inline std::string textLine(int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%06d the quick brown fox jumps o", i % 1000000);
    return std::string(buf, kTextChars);
}
inline float textX(int i) {
    return static_cast<float>((i * 37) % (kW - 8 * kTextChars)) + 0.25f * static_cast<float>(i % 4);
}
inline float textY(int i) {
    return static_cast<float>(11 + (i * 53) % (kH - 14)) + 0.25f * static_cast<float>((i / 4) % 4);
}

// The tree: branch i's children are 2i + 1 and 2i + 2, each turned from its
// parent by treeTurn degrees and treeShrink times as long; the trunk stands
// at treeX, treeY.
constexpr float kTreeX = 512.25f;
constexpr float kTreeY = 740.0f;
constexpr float kTreeTrunk = 150.0f;
constexpr float kTreeShrink = 0.78f;
inline float treeTurn(int i) {
    return static_cast<float>(i % 2 == 0 ? 17 + i % 11 : -(13 + i % 7));
}

inline long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Counts frames; after the warm-up, times them and counts page faults, and
// prints one line when done. Returns true when the program should end.
class FrameMeter {
public:
    explicit FrameMeter(const Options& o) : opts(o) {}
    bool frameDone() {
        frame++;
        if (frame == opts.warmup) start();
        if (frame < opts.warmup + opts.frames) return false;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (seconds < opts.seconds) return false;
        CALLGRIND_TOGGLE_COLLECT;
        const int timed = frame - opts.warmup;
        std::printf("fps=%.3f faults_per_frame=%.2f frames=%d\n", timed / seconds,
                    static_cast<double>(minorFaults() - faults0) / timed, timed);
        std::fflush(stdout);
        return true;
    }
    // Called once before the first frame, and again when the warm-up ends.
    void start() {
        if (frame == opts.warmup) CALLGRIND_TOGGLE_COLLECT;
        t0 = std::chrono::steady_clock::now();
        faults0 = minorFaults();
    }
    int frame = 0;

private:
    Options opts;
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    long faults0 = minorFaults();
};

// Writes w*h RGBA pixels as a binary PPM-like file of raw RGBA; returns false on failure.
inline bool dumpPixels(const char* path, const unsigned char* rgba) {
    const std::string part = std::string(path) + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) return false;
    const size_t n = static_cast<size_t>(kW) * kH * 4;
    const bool ok = std::fwrite(rgba, 1, n, f) == n;
    if (std::fclose(f) != 0 || !ok || std::rename(part.c_str(), path) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace batch
