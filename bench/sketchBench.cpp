// Google Benchmark of the sketch's own CPU work in a real GL context on the current X display: a frame of
// testApp::draw with and without its GL calls (wrapped out), ofMap and ofGetElapsedTimef per call, and the heap
// calls of one display step and one input callback (heap probe linked in; the goal is 0 for the runtime's own).

#include <GL/gl.h>
#include <Poco/Delegate.h>
#include <benchmark/benchmark.h>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofAppRunner.h"
#include "bench/benchSketch.h"
#include "events/ofEvents.h"
#include "src/testApp.h"
#include "utils/ofMath.h"
#include "utils/ofUtils.h"

extern "C" long heapProbeMainThreadCalls();

namespace {
bool glOff = false;  // while set, the sketch's per-circle GL calls go nowhere
}

extern "C" {
void __real_glDrawArrays(GLenum, GLint, GLsizei);
void __real_glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*);
void __real_glColor4f(GLfloat, GLfloat, GLfloat, GLfloat);
void __real_glEnableClientState(GLenum);
void __wrap_glDrawArrays(GLenum m, GLint f, GLsizei c) {
    if (!glOff) __real_glDrawArrays(m, f, c);
}
void __wrap_glVertexPointer(GLint s, GLenum t, GLsizei st, const GLvoid* p) {
    if (!glOff) __real_glVertexPointer(s, t, st, p);
}
void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    if (!glOff) __real_glColor4f(r, g, b, a);
}
void __wrap_glEnableClientState(GLenum e) {
    if (!glOff) __real_glEnableClientState(e);
}
}

namespace {

void BM_SketchFrame(benchmark::State& state) {
    glOff = state.range(0) == 0;
    testApp* app = benchSketch();
    for (auto _ : state) {
        app->draw();
        if (!glOff) glFinish();  // count the drawing, not just the queueing
    }
    glOff = false;
    state.SetLabel(state.range(0) ? "GL calls included" : "GL calls wrapped out");
}
BENCHMARK(BM_SketchFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ofMap(benchmark::State& state) {
    float v = -1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ofMap(v, -1.5707964f, 1.5707964f, 0.0f, 255.0f, true));
        v += 1e-6f;
    }
}
BENCHMARK(BM_ofMap);

void BM_ofGetElapsedTimef(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ofGetElapsedTimef());
}
BENCHMARK(BM_ofGetElapsedTimef);

// Heap calls of the sketch's frame with its GL calls wrapped out: what the
// sketch and the runtime ask of the heap for 190 circles (the goal is 0).
void BM_SketchFrameHeapCalls(benchmark::State& state) {
    glOff = true;
    testApp* app = benchSketch();
    long calls = 0;
    for (auto _ : state) {
        const long before = heapProbeMainThreadCalls();
        app->draw();
        calls += heapProbeMainThreadCalls() - before;
    }
    glOff = false;
    state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
}
BENCHMARK(BM_SketchFrameHeapCalls)->Unit(benchmark::kMicrosecond);

// Heap calls of one whole display step (sketch, events, projection, swap),
// GL driver included: compare with the bare baseline's figure from
// scripts/bench, which makes the same GL calls.
void BM_DisplayStepHeapCalls(benchmark::State& state) {
    ofAppPtr = benchSketch();
    bNewScreenMode = false;
    long calls = 0;
    for (auto _ : state) {
        const long before = heapProbeMainThreadCalls();
        ofAppGlutWindow::display();
        calls += heapProbeMainThreadCalls() - before;
    }
    state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
    ofAppPtr = nullptr;
}
BENCHMARK(BM_DisplayStepHeapCalls)->Unit(benchmark::kMicrosecond);

struct Listener {
    void onMouse(const void*, ofMouseEventArgs&) {}
    void onKey(const void*, ofKeyEventArgs&) {}
};

// One mouse motion, one drag, one press and release and one key press and
// release through the window's callbacks; with argument 1, with a listener
// on each of those events (Poco copies its delegate list per notification).
void BM_InputEventHeapCalls(benchmark::State& state) {
    static Listener listener;
    const bool listen = state.range(0) == 1;
    auto wire = [&](bool add) {
        auto mouse = Poco::delegate(&listener, &Listener::onMouse);
        auto key = Poco::delegate(&listener, &Listener::onKey);
        for (auto* e : {&ofEvents.mouseMoved, &ofEvents.mouseDragged, &ofEvents.mousePressed, &ofEvents.mouseReleased})
            add ? (*e += mouse) : (*e -= mouse);
        for (auto* e : {&ofEvents.keyPressed, &ofEvents.keyReleased}) add ? (*e += key) : (*e -= key);
    };
    if (listen) wire(true);
    ofAppPtr = benchSketch();
    nFrameCount = 1;
    long calls = 0;
    int x = 0;
    for (auto _ : state) {
        const long before = heapProbeMainThreadCalls();
        ofAppGlutWindow::passive_motion_cb(x & 1023, 100);
        ofAppGlutWindow::motion_cb(x & 1023, 200);
        ofAppGlutWindow::mouse_cb(0, 0, 10, 10);
        ofAppGlutWindow::mouse_cb(0, 1, 10, 10);
        ofAppGlutWindow::keyboard_cb('a', 0, 0);
        ofAppGlutWindow::keyboard_up_cb('a', 0, 0);
        calls += heapProbeMainThreadCalls() - before;
        x++;
    }
    state.counters["heap_calls_per_event"] =
        benchmark::Counter(static_cast<double>(calls) / (6.0 * state.iterations()));
    state.SetLabel(listen ? "a listener on each event" : "no listeners, as in rings");
    if (listen) wire(false);
    ofAppPtr = nullptr;
}
BENCHMARK(BM_InputEventHeapCalls)->Arg(0)->Arg(1);

}  // namespace

// main: bench/glBenchMain.cpp opens the window first.
