// The browser build's window: the canvas and its WebGL2 context, the frame
// loop the browser runs, and the clock of the URL parameters. Touches the
// page (canvas size, title, cursor, globalThis.ringsFrames and ringsPaused),
// WebGL, the fixed-step clock, the application and the core events.
//
// One frame, as the render command draws it when the clock is stepped:
//   1. the clock of frame k (t + k / fps, or t plus the wall clock's
//      milliseconds since frame 0); the wall clock itself without t or fps
//   2. from frame 1 on, the application's update and the update event
//      (frame 0's came with setup)
//   3. the draw step (viewport, background, screen, draw, draw event)
//   4. a frame 0 after time 0 whose draw set another background is drawn
//      again on it, from the same clock and random numbers, as the render
//      command's first still is
//   5. the frame counters; ringsFrames; with pause, the loop stops.
#include "app/ofAppEmscriptenWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ofFrameCycle.h"
#include "app/ofRendererKind.h"
#include "graphics/ofGraphics.h"
#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofRandomState.h"
#include "utils/ofUtils.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// JavaScript bodies: kept from the formatter, which reads them as C++.
// clang-format off
// The page's query string, read once.
EM_JS(char*, pageQuery, (), {
    var q = (typeof location != "undefined" && location.search) ? location.search : "";
    var n = lengthBytesUTF8(q) + 1;
    var p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
});

EM_JS(void, tellFrames, (int frames, int paused), {
    globalThis.ringsFrames = frames;
    if (paused) globalThis.ringsPaused = true;
});

EM_JS(void, setCanvasCursor, (int visible), {
    var c = document.getElementById("canvas");
    if (c) c.style.cursor = visible ? "" : "none";
});

EM_JS(void, setPageTitle, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(int, screenWidth, (), { return (typeof screen != "undefined") ? screen.width : 0; });
EM_JS(int, screenHeight, (), { return (typeof screen != "undefined") ? screen.height : 0; });
// clang-format on

// What the first frame starts from, to draw it again on a background its
// draw set (see step 4 above).
ofRandomState startRandom;
float startBackground[4];

void sayOnce(bool* said, const char* line) {
    if (*said) return;
    *said = true;
    std::printf("%s\n", line);
}

}  // namespace

ofAppEmscriptenWindow& ofAppEmscriptenWindow::instance() {
    static ofAppEmscriptenWindow* window = new ofAppEmscriptenWindow();
    return *window;
}

void ofAppEmscriptenWindow::setupOpenGL(int w, int h, int screenMode) {
    char* query = pageQuery();
    std::vector<std::string> problems;
    params = ofParseWebPageParams(query, &problems);
    std::free(query);
    for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());

    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
    windowMode = screenMode == OF_GAME_MODE ? OF_WINDOW : screenMode;
    // The canvas in device pixels and in CSS pixels alike: one canvas pixel
    // is one page pixel at scale 1, and the frame is the desktop's.
    emscripten_set_canvas_element_size(kCanvas, width, height);
    emscripten_set_element_css_size(kCanvas, width, height);

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // Opaque, not multisampled, and kept after the frame is shown: the
    // canvas holds exactly the pixels drawn, for reading back.
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        std::fprintf(stderr, "this browser gives the page no WebGL2 context\n");
        std::exit(1);
    }
    emscripten_webgl_make_context_current(context);

    // WebGL2 has only the programmable pipeline.
    ofSetRendererKind(OF_RENDERER_GLSL);
    ofInstallRenderer(OF_RENDERER_GLSL);
    ofSetupGraphicDefaults();
}

void ofAppEmscriptenWindow::initializeWindow() {
    registerInput();
    framesSinceResized = 0;
}

void ofAppEmscriptenWindow::runAppViaInfiniteLoop(ofBaseApp* appPtr) {
    app = appPtr;
    // The window reports its size once before the first frame, as GLUT does.
    resized(width, height);
    if (setClock()) {
        // Setup at the run's origin, as the render command runs it.
        ofSetFixedStepClock(0);
        ofSetExactFrameTime(0, 1);
    }
    ofRunSetupStep(app);
    // Called from main: the loop runs once main has returned (the runtime
    // stays alive), so nothing of main's is needed after this.
    emscripten_set_main_loop(frame, 0, 0);
    loopRunning = true;
    applyTiming();
}

void ofAppEmscriptenWindow::applyTiming() {
    if (!loopRunning) return;
    if (params.uncapped) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    } else if (targetRate > 0.0f && targetRate < 60.0f) {
        // Slower than the display: a timer; otherwise the display's own pace.
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(1000.0f / targetRate));
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

// t, fps or pause: the clock is set for each frame (pause alone: the frame
// at 0 s); otherwise the wall clock runs as in the desktop window.
bool ofAppEmscriptenWindow::setClock() const {
    return params.startSet || params.stepped || params.pause;
}

void ofAppEmscriptenWindow::frame() {
    instance().drawFrame();
}

void ofAppEmscriptenWindow::setFrameClock(long long k) {
    if (params.stepped) {
        ofSetFixedStepClock(ofWebFrameMillis(params, k));
        long long num = 0;
        long long den = 1;
        ofWebFrameTime(params, k, &num, &den);
        ofSetExactFrameTime(num, den);
    } else if (setClock()) {
        if (k == 0) wallStart = emscripten_get_now();
        const long long since = static_cast<long long>(emscripten_get_now() - wallStart);
        ofSetFixedStepClock(params.startMillis + since);
        ofSetExactFrameTime(params.startMillis + since, 1000);
    }
}

void ofAppEmscriptenWindow::drawFrame() {
    const long long k = frameIndex;
    setFrameClock(k);
    if (k > 0) ofRunUpdateStep(app);
    const bool late = k == 0 && setClock() && ofWebFrameMillis(params, 0) > 0;
    if (late) {
        ofGetRandomState(&startRandom);
        std::memcpy(startBackground, ofBgColorPtr(), sizeof(startBackground));
    }
    ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen, !late);
    if (late) {
        const float* now = ofBgColorPtr();
        bool moved = false;
        for (int c = 0; c < 4; c++) moved = moved || now[c] != startBackground[c];
        if (moved) {
            setFrameClock(0);
            ofSetRandomState(startRandom);
            ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen);
        } else {
            ofTellFrameDrawn(frameCount);
        }
    }
    ofFinishFrame(framesSinceResized, frameCount, frameRate, lastFrameTime, timeThen);
    frameIndex++;
    if (params.pause) {
        emscripten_cancel_main_loop();
        loopRunning = false;
    }
    tellFrames(frameCount, params.pause ? 1 : 0);
}

void ofAppEmscriptenWindow::hideCursor() {
    setCanvasCursor(0);
}

void ofAppEmscriptenWindow::showCursor() {
    setCanvasCursor(1);
}

void ofAppEmscriptenWindow::setWindowShape(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    emscripten_set_element_css_size(kCanvas, width, height);
    resized(w, h);
}

ofPoint ofAppEmscriptenWindow::getWindowSize() {
    return ofPoint(static_cast<float>(width), static_cast<float>(height), 0.0f);
}

ofPoint ofAppEmscriptenWindow::getScreenSize() {
    return ofPoint(static_cast<float>(screenWidth()), static_cast<float>(screenHeight()), 0.0f);
}

void ofAppEmscriptenWindow::setFrameRate(float rate) {
    targetRate = rate > 0.0f ? rate : 0.0f;
    if (rate > 0.0f) frameRate = rate;
    applyTiming();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the title by value
void ofAppEmscriptenWindow::setWindowTitle(std::string title) {
    setPageTitle(title.c_str());
}

void ofAppEmscriptenWindow::setFullscreen(bool fullscreen) {
    static bool said = false;
    (void)fullscreen;
    sayOnce(&said, "full screen is not in the browser build: the canvas keeps the sketch's size");
}

void ofAppEmscriptenWindow::toggleFullscreen() {
    setFullscreen(true);
}
