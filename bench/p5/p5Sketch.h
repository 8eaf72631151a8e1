// The p5.js comparison's shared part for the rings sketches in this folder:
// the canvas size both sides use, the command line and the frame meter. The
// meter starts counting once the mouse has reached the canvas (the driver
// moves it there, as it does in the browser), and prints frames per second
// over the timed frames, then ends the program. Touches no GL.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace p5sketch {

constexpr int kW = 640;
constexpr int kH = 480;

struct Options {
    int warmup = 60;    // frames after the mouse arrives, not timed
    int frames = 600;   // timed frames
    std::string image;  // the picture, for the sketch that reads one
};

inline void usageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (usage: [--warmup N] [--frames N] [--image FILE])\n", program, message.c_str());
    std::exit(2);
}

inline Options parse(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "p5sketch";
    Options o;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a != "--warmup" && a != "--frames" && a != "--image") usageError(program, "unknown option '" + a + "'");
        if (i + 1 >= argc) usageError(program, a + " needs a value");
        const char* v = argv[++i];
        if (a == "--image") {
            o.image = v;
            continue;
        }
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        const long least = a == "--frames" ? 1 : 0;
        if (end == v || *end != '\0' || n < least || n > 1000000) {
            usageError(program,
                       a + " must be a whole number from " + std::to_string(least) + " to 1000000, not '" + v + "'");
        }
        (a == "--frames" ? o.frames : o.warmup) = static_cast<int>(n);
    }
    return o;
}

// Called at the top of each draw with the mouse position.
class FrameMeter {
public:
    explicit FrameMeter(const Options& o) : warmup(o.warmup), frames(o.frames) {}

    void frame(int mouseX, int mouseY) {
        if (seen < 0) {
            if (mouseX == 0 && mouseY == 0) return;
            seen = 0;
        }
        if (seen == warmup) start = std::chrono::steady_clock::now();
        if (seen == warmup + frames) {
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("fps=%.3f frames=%d seconds=%.4f\n", frames / s, frames, s);
            std::fflush(stdout);
            std::_Exit(0);
        }
        seen++;
    }

private:
    int warmup;
    int frames;
    int seen = -1;  // frames since the mouse arrived; -1 before it did
    std::chrono::steady_clock::time_point start;
};

}  // namespace p5sketch
