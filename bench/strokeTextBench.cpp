// Thick lines and outline-font text against bare GL in the same GL context on
// the current X display: 10,000 ofLine at a width of 4 and 1,000
// ofTrueTypeFont::drawString of 20 glyphs per frame next to loops that make
// the same GL calls themselves, and the heap calls of each frame (counted by
// the heap probe linked into this binary).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/ofAppGlutWindowState.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofCurves.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTrueTypeFont.h"
#include "vector/ofRecordingRenderer.h"

extern "C" long heapProbeMainThreadCalls();

namespace {
bool glOff = false;  // while set, the per-call GL calls go nowhere
}

// The calls a line or a string makes, wrapped so that they can be switched
// off to time the drawing code alone.
extern "C" {
void __real_glDrawArrays(GLenum, GLint, GLsizei);
void __real_glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*);
void __real_glTexCoordPointer(GLint, GLenum, GLsizei, const GLvoid*);
void __real_glEnableClientState(GLenum);
void __real_glDisableClientState(GLenum);
void __real_glPushAttrib(GLbitfield);
void __real_glPopAttrib();
void __real_glBindTexture(GLenum, GLuint);
void __real_glEnable(GLenum);
void __real_glBlendFunc(GLenum, GLenum);
void __real_glTexEnvi(GLenum, GLenum, GLint);
void __wrap_glDrawArrays(GLenum m, GLint f, GLsizei c) {
    if (!glOff) __real_glDrawArrays(m, f, c);
}
void __wrap_glVertexPointer(GLint s, GLenum t, GLsizei st, const GLvoid* p) {
    if (!glOff) __real_glVertexPointer(s, t, st, p);
}
void __wrap_glTexCoordPointer(GLint s, GLenum t, GLsizei st, const GLvoid* p) {
    if (!glOff) __real_glTexCoordPointer(s, t, st, p);
}
void __wrap_glEnableClientState(GLenum e) {
    if (!glOff) __real_glEnableClientState(e);
}
void __wrap_glDisableClientState(GLenum e) {
    if (!glOff) __real_glDisableClientState(e);
}
void __wrap_glPushAttrib(GLbitfield m) {
    if (!glOff) __real_glPushAttrib(m);
}
void __wrap_glPopAttrib() {
    if (!glOff) __real_glPopAttrib();
}
void __wrap_glBindTexture(GLenum t, GLuint id) {
    if (!glOff) __real_glBindTexture(t, id);
}
void __wrap_glEnable(GLenum e) {
    if (!glOff) __real_glEnable(e);
}
void __wrap_glBlendFunc(GLenum s, GLenum d) {
    if (!glOff) __real_glBlendFunc(s, d);
}
void __wrap_glTexEnvi(GLenum t, GLenum p, GLint v) {
    if (!glOff) __real_glTexEnvi(t, p, v);
}
}

namespace {

constexpr int kLines = 10000;
constexpr int kStrings = 1000;
const char* const kText = "CurvesLinesAndFonts!";  // 20 glyphs, no spaces

float spotX(int i) {
    return static_cast<float>((i * 37) % 900);
}
float spotY(int i) {
    return static_cast<float>(20 + (i * 53) % 740);
}

ofTrueTypeFont& font() {
    static ofTrueTypeFont f;
    if (!f.isLoaded()) f.loadFont(RINGS_BENCH_FONT, 14);
    return f;
}

void setupFrame() {
    windowW = 1024;
    windowH = 768;
    glViewport(0, 0, 1024, 768);
    ofSetupScreen();
    ofFill();
    ofDisableSmoothing();
    ofSetColor(255, 255, 255);
}

// What ofLine asks of GL at a width set once, written out by hand.
float bareCorners[4];
void bareLine(float x1, float y1, float x2, float y2) {
    bareCorners[0] = x1;
    bareCorners[1] = y1;
    bareCorners[2] = x2;
    bareCorners[3] = y2;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, bareCorners);
    glDrawArrays(GL_LINES, 0, 2);
}

// The string's glyph quads at (0, 0) and their atlas places, taken once from
// what the font hands a renderer; a hand-written text loop then only offsets
// them and makes the GL calls, from its own copy of the atlas.
struct BareText {
    std::vector<float> xy;
    std::vector<float> uv;
    std::vector<float> moved;
    GLuint texture = 0;
};
BareText& bareText() {
    static BareText t;
    if (t.texture != 0) return t;
    ofRecordingRenderer rec;
    rec.viewport(1024, 768);
    rec.setupScreen(1024, 768);
    // A font of its own: the recording would take the place of the GL copy
    // of the benchmarked font's atlas.
    ofTrueTypeFont recorded;
    recorded.loadFont(RINGS_BENCH_FONT, 14);
    ofSetCurrentRenderer(&rec);
    recorded.drawString(kText, 0, 0);
    ofSetCurrentRenderer(nullptr);
    for (const ofRecordedItem& item : rec.items) {
        t.xy.insert(t.xy.end(), item.xy.begin(), item.xy.end());
        t.uv.insert(t.uv.end(), item.uv.begin(), item.uv.end());
    }
    // Whole pixels, as the font lays them out: the recording's matrices add
    // a few millionths.
    for (float& v : t.xy) v = std::round(v);
    t.moved.resize(t.xy.size());
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, font().getAtlasWidth(), font().getAtlasHeight(), 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, font().getAtlas());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

void bareString(BareText& t, float x, float y) {
    for (std::size_t k = 0; k < t.xy.size(); k += 2) {
        t.moved[k] = t.xy[k] + x;
        t.moved[k + 1] = t.xy[k + 1] + y;
    }
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, t.moved.data());
    glTexCoordPointer(2, GL_FLOAT, 0, t.uv.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(t.xy.size() / 2));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}

enum What {
    kThickLines,
    kStrings20
};
enum Who {
    kRuntime,
    kBare
};

void drawFrame(What what, Who who) {
    if (what == kThickLines) {
        if (who == kRuntime) {
            ofSetLineWidth(4);
        } else {
            glLineWidth(4);
        }
        for (int i = 0; i < kLines; i++) {
            const float x = spotX(i);
            const float y = spotY(i);
            who == kRuntime ? ofLine(x, y, x + 12, y + 5) : bareLine(x, y, x + 12, y + 5);
        }
        // Back to 1 both ways, so that each frame starts alike.
        if (who == kRuntime) {
            ofSetLineWidth(1);
        } else {
            glLineWidth(1);
        }
    } else {
        ofTrueTypeFont& f = font();
        BareText& t = bareText();
        for (int i = 0; i < kStrings; i++) {
            const float x = spotX(i);
            const float y = spotY(i);
            who == kRuntime ? f.drawString(kText, x, y) : bareString(t, x, y);
        }
    }
}

const char* label(What what) {
    return what == kThickLines ? "10000 lines 4 px wide" : "1000 strings of 20 glyphs";
}

// range(0): what, range(1): runtime or bare, range(2): 1 with GL, 0 with the
// GL calls wrapped out (the drawing code's own cost).
void BM_Frame(benchmark::State& state) {
    const What what = static_cast<What>(state.range(0));
    const Who who = static_cast<Who>(state.range(1));
    const bool withGL = state.range(2) == 1;
    setupFrame();
    drawFrame(what, who);  // first frame: the atlas's upload, storage sized
    glFinish();
    glOff = !withGL;
    long calls = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop idiom
        const long before = heapProbeMainThreadCalls();
        drawFrame(what, who);
        calls += heapProbeMainThreadCalls() - before;
        if (withGL) glFinish();  // count the drawing, not just the queueing
    }
    glOff = false;
    state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
    state.SetLabel(std::string(label(what)) + (who == kRuntime ? ", runtime" : ", bare GL") +
                   (withGL ? "" : ", GL calls wrapped out"));
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{kThickLines, kStrings20}, {kRuntime, kBare}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Heap calls of curves with their GL calls wrapped out, after a first call
// has sized the storage: ofBezier, ofCurve, and shapes of Bezier and curve
// vertices, filled (the tessellator's own allocations inside GLU count) and
// outlined.
void BM_CurveHeapCalls(benchmark::State& state) {
    static const char* const names[] = {"ofBezier", "ofCurve", "outlined shape of 4 Bezier vertices",
                                        "outlined shape of 12 curve vertices", "filled shape of 4 Bezier vertices"};
    const int which = static_cast<int>(state.range(0));
    setupFrame();
    auto call = [which](int i) {
        const float x = spotX(i);
        switch (which) {
            case 0: ofBezier(x, 100, x + 50, 0, x + 100, 200, x + 150, 100); break;
            case 1: ofCurve(x, 100, x + 50, 0, x + 100, 200, x + 150, 100); break;
            case 2:
            case 4:
                if (which == 2) ofNoFill();
                ofBeginShape();
                ofVertex(x, 300);
                for (int k = 0; k < 4; k++) ofBezierVertex(x + 10, 250, x + 40, 350, x + 50 * (k % 2), 300 + 20 * k);
                ofEndShape(true);
                ofFill();
                break;
            default:
                ofNoFill();
                ofBeginShape();
                for (int k = 0; k < 12; k++) ofCurveVertex(x + 10 * k, 400 + 30 * (k % 3));
                ofEndShape(false);
                ofFill();
                break;
        }
    };
    call(0);  // the first call sizes the reused storage
    glOff = true;
    long calls = 0;
    constexpr int kCalls = 1000;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop idiom
        const long before = heapProbeMainThreadCalls();
        for (int i = 0; i < kCalls; i++) call(i);
        calls += heapProbeMainThreadCalls() - before;
    }
    glOff = false;
    state.counters["heap_calls_per_call"] =
        benchmark::Counter(static_cast<double>(calls) / (static_cast<double>(state.iterations()) * kCalls));
    state.SetLabel(names[which]);
}
BENCHMARK(BM_CurveHeapCalls)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One frame of the runtime and one of bare GL in turn, alternating which goes
// first, timed apart, so that both share whatever else the machine does.
void BM_PairedRatio(benchmark::State& state) {
    const What what = static_cast<What>(state.range(0));
    setupFrame();
    drawFrame(what, kRuntime);
    drawFrame(what, kBare);
    glFinish();
    using Clock = std::chrono::steady_clock;
    Clock::duration runtime{};
    Clock::duration bare{};
    auto frame = [what](Who who) {
        const Clock::time_point start = Clock::now();
        drawFrame(what, who);
        glFinish();
        return Clock::now() - start;
    };
    bool runtimeFirst = true;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop idiom
        if (runtimeFirst) {
            runtime += frame(kRuntime);
            bare += frame(kBare);
        } else {
            bare += frame(kBare);
            runtime += frame(kRuntime);
        }
        runtimeFirst = !runtimeFirst;
    }
    state.counters["runtime_over_bare"] =
        std::chrono::duration<double>(runtime).count() / std::chrono::duration<double>(bare).count();
    state.SetLabel(std::string(label(what)) + " per frame");
}
BENCHMARK(BM_PairedRatio)->Arg(kThickLines)->Arg(kStrings20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// main: bench/glBenchMain.cpp opens the window first.
