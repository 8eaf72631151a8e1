// The bare offscreen baseline for the render benchmarks: surfaceless EGL, no
// runtime, one flat loop issuing the GL work of one rings frame and reading it
// back, as the offscreen window does. Touches nothing but its own GL context.
//   rings_egl_baseline --frames N [--fps N] [--from-ms MS] [--size WxH] [--dump FILE.pam]

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Corner count of each circle. It sizes both vertex arrays, sets the angle step in main and is the
// vertex count of each draw, so changing it here keeps the three in step.
constexpr int kCorners = 100;
constexpr double kPi = 3.141592653589793;
constexpr float kHalfPi = 1.5707963705062866f;

struct Options {
    // The -1 means not given. parseCount accepts nothing below 1 for this option, so a negative
    // value after parsing can only mean the option was absent.
    long long frames = -1;
    long long fps = 60;
    long long fromMs = 0;
    int width = 1024;
    int height = 768;
    std::string dump;
};

// unitCircle is filled once in main, before the first frame. corners is scratch space that frame()
// rewrites for every circle; GL reads it from client memory during glDrawArrays, so it can be
// reused once that call returns.
float unitCircle[kCorners][2];
float corners[kCorners][2];

// Bad command lines exit with 2, while failures at run time exit with 1 through fail() or main.
[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "rings_egl_baseline: %s\n", why.c_str());
    std::exit(2);
}

bool parseCount(const char* text, long long min, long long* out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // The first test catches text without digits, the second trailing characters such as "12x". On
    // failure *out keeps its old value.
    if (end == text || *end != '\0' || v < min) return false;
    *out = v;
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // Each option takes exactly one value, so a last argument standing alone is refused before
        // its name is even looked at.
        if (i + 1 >= argc) usage(a + " needs a value");
        const char* v = argv[++i];
        if (a == "--frames") {
            if (!parseCount(v, 1, &o.frames))
                usage("--frames wants a whole number of at least 1, not '" + std::string(v) + "'");
        } else if (a == "--fps") {
            if (!parseCount(v, 1, &o.fps))
                usage("--fps wants a whole number of at least 1, not '" + std::string(v) + "'");
        } else if (a == "--from-ms") {
            if (!parseCount(v, 0, &o.fromMs))
                usage("--from-ms wants a whole number of milliseconds, not '" + std::string(v) + "'");
        } else if (a == "--size") {
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c detects trailing text: "800x600" converts two fields and passes,
            // "800x600p" converts three and is refused.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 8192 || h > 8192)
                usage("--size wants WxH between 1x1 and 8192x8192, not '" + std::string(v) + "'");
            o.width = w;
            o.height = h;
        } else if (a == "--dump") {
            o.dump = v;
        } else {
            usage("unknown option '" + a + "'");
        }
    }
    if (o.frames < 0) usage("--frames is required");
    return o;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "rings_egl_baseline: %s\n", what);
    std::exit(1);
}

void makeContext(int width, int height) {
    const EGLDisplay dpy = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) fail("no surfaceless EGL display");
    // Surfaceless configs are pbuffer-only; the default (window) matches none.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with zero matches, so the count has to be checked as well.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) fail("no EGL config for desktop GL");
    // This must come before eglCreateContext, which creates a context for the currently bound API;
    // EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) fail("EGL cannot bind desktop GL");
    // frame() relies on the matrix stacks, glColor4f and client-side vertex arrays, which a core
    // profile does not have.
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                     EGL_NONE};
    const EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) fail("no compatibility-profile context");
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) fail("cannot make the context current");

    // With no EGL surface there is no default framebuffer to draw into, so this one stands in for
    // it. It stays bound for the whole run, and both frame() and readBack() depend on that.
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("framebuffer incomplete");
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

float clampUnit(int component) {
    const float f = static_cast<float>(component) / 255.0f;
    return f < 1.0f ? (f > 0.0f ? f : 0.0f) : 1.0f;
}

// Maps -pi/2..pi/2 linearly onto 0..255, so 0 gives 127.5 and 1 gives about 208.7. The callers
// pass sines and cosines, which stay within -1..1 and so never reach the clamps.
float mapClamped(float value) {
    const float out = (value - -kHalfPi) / (kHalfPi - -kHalfPi) * 255.0f;
    return out > 255.0f ? 255.0f : (out < 0.0f ? 0.0f : out);
}

// The same arithmetic, widths and GL calls as one rings frame, flattened.
void frame(int w, int h, long long millis) {
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float halfH = 0.5f * static_cast<float>(h);
    // 0.5235988 is 30 degrees, half the 60-degree field of view. At this distance the view is
    // exactly h units tall at z = 0, making one unit one pixel; for h = 768 it is about 665.
    const float dist = halfH / tanf(0.5235988f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<float>(w) / static_cast<float>(h), dist / 10.0f, dist * 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float halfW = 0.5f * static_cast<float>(w);
    gluLookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);
    // Together with the translation below, this turns y into h - y, so y = 0 is the top edge and y
    // grows downwards.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-h), 0.0f);

    const float cx = static_cast<float>(w / 2);  // NOLINT(bugprone-integer-division): halved as the sketch does
    const float cy = static_cast<float>(h / 2);  // NOLINT(bugprone-integer-division): halved as the sketch does
    const float t = static_cast<float>(static_cast<int>(millis)) / 1000.0f;
    // Ring i holds i circles, 190 in all. Ring 0 draws nothing, which also keeps the divisions by
    // i below away from zero.
    for (int i = 0; i < 20; i++) {
        const float r = static_cast<float>(5.0 * sin(0.37 * static_cast<double>(i)) + static_cast<double>(15 * i));
        // The phase grows with i, so outer rings move faster. At t = 0 it is 0 everywhere, and
        // sin(s) puts every circle on the vertical line through the centre.
        const float s = (t * static_cast<float>(i)) / 7.0f;
        for (int k = 1; k <= i; k++) {
            const double ax = kPi / static_cast<double>(i) + (static_cast<double>(s) * 0.73 + static_cast<double>(k));
            const float x = static_cast<float>(static_cast<double>(r) * cos(ax) * sin(static_cast<double>(s)) +
                                               static_cast<double>(cx));
            const double ay = kPi / static_cast<double>(i) + (static_cast<double>(s) * 0.42 + static_cast<double>(k));
            const float y = static_cast<float>(static_cast<double>(r) * (-sin(ay)) * cos(static_cast<double>(s)) +
                                               static_cast<double>(cy));
            // At s = 0 the cosine is 1, which maps to about 208.7 and leaves blue at 46; red gets
            // 127 from a sine of 0. The casts truncate.
            const int blue =
                static_cast<int>(255.0f - mapClamped(static_cast<float>(cos(0.5 * static_cast<double>(s)))));
            const int red =
                static_cast<int>(255.0f - mapClamped(static_cast<float>(sin(-0.5 * static_cast<double>(s)))));
            glColor4f(clampUnit(red), 0.0f, clampUnit(blue), 1.0f);
            for (int c = 0; c < kCorners; c++) {
                corners[c][0] = 10.0f * unitCircle[c][0] + x;
                corners[c][1] = 10.0f * unitCircle[c][1] + y;
            }
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, corners);
            // The first corner serves as the hub of the fan, which fills the circle because its
            // outline is convex.
            glDrawArrays(GL_TRIANGLE_FAN, 0, kCorners);
        }
    }
}

// The same read-back as the offscreen window: RGBA8, tightly packed, rows
// turned top-down in place.
void readBack(int w, int h, unsigned char* dst) {
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // A larger inherited alignment could pad the rows: with 8, an odd width would take four more
    // bytes per row than dst has room for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dst);
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    unsigned char* top = dst;
    unsigned char* bottom = dst + rowBytes * static_cast<std::size_t>(h - 1);
    // The pointers meet in the middle, so an odd height leaves its middle row in place and a
    // height of 1 swaps nothing.
    while (top < bottom) {
        std::swap_ranges(top, top + rowBytes, bottom);
        top += rowBytes;
        bottom -= rowBytes;
    }
}

// A PAM file (RGBA), so that the last frame can be compared with what rings draws.
bool dumpFrame(const std::string& path, int w, int h, const unsigned char* rgba) {
    // Writing beside the target and renaming at the end keeps an existing dump intact until the
    // new one is complete.
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", w, h);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    const bool written = std::fwrite(rgba, 1, bytes, f) == bytes;
    // fclose comes first so that the file is closed on every path, and because buffered data may
    // only fail to reach the disk at that point.
    if (std::fclose(f) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The heap kept as rings-render keeps it, so that both pay the same for
    // Mesa's per-frame allocations.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    const Options o = parse(argc, argv);
    makeContext(o.width, o.height);

    // The runtime's defaults that matter to the frame, set once as it does.
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    float angle = 0.0f;
    // The angle is accumulated in float, so rounding carries from corner to corner; computing
    // index times step could give slightly different vertices.
    const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(kCorners)));
    for (auto& corner : unitCircle) {
        corner[0] = cosf(angle);
        corner[1] = sinf(angle);
        angle += step;
    }

    std::vector<unsigned char> pixels(static_cast<std::size_t>(o.width) * static_cast<std::size_t>(o.height) * 4);
    for (long long i = 0; i < o.frames; i++) {
        // Multiplying before dividing keeps the clock from drifting: at 60 fps frame 60 lands on
        // 1000 ms, whereas 60 steps of a truncated 16 ms would reach only 960.
        frame(o.width, o.height, o.fromMs + i * 1000 / o.fps);
        readBack(o.width, o.height, pixels.data());
    }
    // pixels still holds the last frame, and parse() guarantees there was at least one.
    if (!o.dump.empty() && !dumpFrame(o.dump, o.width, o.height, pixels.data())) {
        std::fprintf(stderr, "rings_egl_baseline: cannot write %s\n", o.dump.c_str());
        return 1;
    }
    return 0;
}
