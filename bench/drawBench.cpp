// Drawing calls against bare GL in the same GL context on the current X
// display: 10,000 ofRect and 10,000 ofLine per frame next to a loop that makes
// the same GL calls itself, smoothed lines against plain ones, and the heap
// calls of each frame (counted by the
// heap probe linked into this binary; the goal is 0 for the runtime's own).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofAppRunner.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

extern "C" long heapProbeMainThreadCalls();

namespace {
bool glOff = false;  // while set, the per-shape GL calls go nowhere
}

extern "C" {
void __real_glDrawArrays(GLenum, GLint, GLsizei);
void __real_glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*);
void __real_glEnableClientState(GLenum);
void __wrap_glDrawArrays(GLenum m, GLint f, GLsizei c) {
    if (!glOff) __real_glDrawArrays(m, f, c);
}
void __wrap_glVertexPointer(GLint s, GLenum t, GLsizei st, const GLvoid* p) {
    if (!glOff) __real_glVertexPointer(s, t, st, p);
}
void __wrap_glEnableClientState(GLenum e) {
    if (!glOff) __real_glEnableClientState(e);
}
void __real_glBitmap(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*);
void __real_glWindowPos2i(GLint, GLint);
void __real_glPushClientAttrib(GLbitfield);
void __real_glPopClientAttrib();
void __wrap_glBitmap(GLsizei w, GLsizei h, GLfloat xo, GLfloat yo, GLfloat xm, GLfloat ym, const GLubyte* b) {
    if (!glOff) __real_glBitmap(w, h, xo, yo, xm, ym, b);
}
void __wrap_glWindowPos2i(GLint x, GLint y) {
    if (!glOff) __real_glWindowPos2i(x, y);
}
void __wrap_glPushClientAttrib(GLbitfield m) {
    if (!glOff) __real_glPushClientAttrib(m);
}
void __wrap_glPopClientAttrib() {
    if (!glOff) __real_glPopClientAttrib();
}
}

namespace {

constexpr int kShapes = 10000;

// The same small shapes in both loops, spread over the window.
float shapeX(int i) {
    return static_cast<float>((i * 37) % 1000);
}
float shapeY(int i) {
    return static_cast<float>((i * 53) % 740);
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

// What ofRect asks of GL, written out by hand.
float bareCorners[8];
void bareRect(float x, float y, float w, float h) {
    bareCorners[0] = x;
    bareCorners[1] = y;
    bareCorners[2] = x + w;
    bareCorners[3] = y;
    bareCorners[4] = x + w;
    bareCorners[5] = y + h;
    bareCorners[6] = x;
    bareCorners[7] = y + h;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, bareCorners);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void bareLine(float x1, float y1, float x2, float y2) {
    bareCorners[0] = x1;
    bareCorners[1] = y1;
    bareCorners[2] = x2;
    bareCorners[3] = y2;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, bareCorners);
    glDrawArrays(GL_LINES, 0, 2);
}

enum Shape {
    kRect,
    kLine
};
enum Who {
    kRuntime,
    kBare
};

// range(0): shape, range(1): runtime or bare, range(2): 1 with GL, 0 with
// the GL calls wrapped out (the drawing code's own cost).
void BM_Frame(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    const Who who = static_cast<Who>(state.range(1));
    const bool withGL = state.range(2) == 1;
    setupFrame();
    glOff = !withGL;
    long calls = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop idiom
        const long before = heapProbeMainThreadCalls();
        for (int i = 0; i < kShapes; i++) {
            const float x = shapeX(i);
            const float y = shapeY(i);
            if (shape == kRect) {
                who == kRuntime ? ofRect(x, y, 6, 4) : bareRect(x, y, 6, 4);
            } else {
                who == kRuntime ? ofLine(x, y, x + 12, y + 5) : bareLine(x, y, x + 12, y + 5);
            }
        }
        calls += heapProbeMainThreadCalls() - before;
        if (withGL) glFinish();  // count the drawing, not just the queueing
    }
    glOff = false;
    state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
    state.SetLabel(std::string(shape == kRect ? "10000 rects, " : "10000 lines, ") +
                   (who == kRuntime ? "runtime" : "bare GL") + (withGL ? "" : ", GL calls wrapped out"));
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{kRect, kLine}, {kRuntime, kBare}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Heap calls of the other drawing calls with their GL calls wrapped out: what
// the runtime itself asks of the heap per call (0 but for filled polygons,
// whose tessellation allocates inside GLU).
void BM_HeapCallsPerCall(benchmark::State& state) {
    static const char* const names[] = {"ofEllipse",
                                        "ofTriangle",
                                        "outlined polygon of 5",
                                        "filled polygon of 5",
                                        "ofDrawBitmapString of 24 characters",
                                        "ofPushStyle and ofPopStyle",
                                        "ofPushMatrix, ofTranslate, ofRotate, ofPopMatrix"};
    const int which = static_cast<int>(state.range(0));
    setupFrame();
    ofSetCircleResolution(60);
    auto pentagon = [] {
        ofBeginShape();
        ofVertex(10, 10);
        ofVertex(60, 10);
        ofVertex(70, 40);
        ofVertex(35, 70);
        ofVertex(0, 40);
        ofEndShape(true);
    };
    auto call = [&](int i) {
        const float x = shapeX(i);
        switch (which) {
            case 0: ofEllipse(x, 100, 20, 10); break;
            case 1: ofTriangle(x, 10, x + 10, 10, x, 20); break;
            case 2:
                ofNoFill();
                pentagon();
                ofFill();
                break;
            case 3: pentagon(); break;
            case 4: ofDrawBitmapString("heap calls per call: 0?", x, 300); break;
            case 5:
                ofPushStyle();
                ofPopStyle();
                break;
            default:
                ofPushMatrix();
                ofTranslate(x, 10);
                ofRotate(30);
                ofPopMatrix();
                break;
        }
    };
    call(0);  // first calls size the reused storage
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
BENCHMARK(BM_HeapCallsPerCall)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// One frame of the runtime and one of bare GL in turn, alternating which goes
// first, timed apart: the ratio of the two sums shares whatever else the
// machine is doing, which separate benchmarks on a shared machine do not.
void BM_PairedRatio(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    setupFrame();
    using Clock = std::chrono::steady_clock;
    Clock::duration runtime{};
    Clock::duration bare{};
    auto frame = [shape](Who who) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kShapes; i++) {
            const float x = shapeX(i);
            const float y = shapeY(i);
            if (shape == kRect) {
                who == kRuntime ? ofRect(x, y, 6, 4) : bareRect(x, y, 6, 4);
            } else {
                who == kRuntime ? ofLine(x, y, x + 12, y + 5) : bareLine(x, y, x + 12, y + 5);
            }
        }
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
    state.SetLabel(shape == kRect ? "10000 rects per frame" : "10000 lines per frame");
}
BENCHMARK(BM_PairedRatio)->Arg(kRect)->Arg(kLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// What smoothing costs: 10,000 lines a frame with ofEnableSmoothing and
// without, in turn, timed apart as above (Mesa's software renderer draws
// anti-aliased lines through a slower path).
void BM_SmoothedLinesRatio(benchmark::State& state) {
    setupFrame();
    using Clock = std::chrono::steady_clock;
    Clock::duration smooth{};
    Clock::duration plain{};
    auto frame = [](bool smoothed) {
        smoothed ? ofEnableSmoothing() : ofDisableSmoothing();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kShapes; i++) {
            const float x = shapeX(i);
            const float y = shapeY(i);
            ofLine(x, y, x + 12, y + 5);
        }
        glFinish();
        return Clock::now() - start;
    };
    bool smoothFirst = true;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop idiom
        if (smoothFirst) {
            smooth += frame(true);
            plain += frame(false);
        } else {
            plain += frame(false);
            smooth += frame(true);
        }
        smoothFirst = !smoothFirst;
    }
    ofDisableSmoothing();
    state.counters["smoothed_over_plain"] =
        std::chrono::duration<double>(smooth).count() / std::chrono::duration<double>(plain).count();
    state.SetLabel("10000 lines per frame, smoothed and not");
}
BENCHMARK(BM_SmoothedLinesRatio)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// main: bench/glBenchMain.cpp opens the window first.
