// The offscreen window: EGL context and framebuffer object, the frame loop
// over a render target with the fixed-step clock, and the exit at its end.
// Touches EGL, GL, the fixed-step clock and the process (it ends it).
#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i (OpenGL 1.4), glBindBuffer (1.5)
#include "app/ofAppEGLWindow.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/ofFrameCycle.h"
#include "app/ofScreenModeChange.h"
#include "gl/ofGLScreenFramebuffer.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofSaveFrame.h"
#include "graphics/ofTileRenderer.h"
#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"

namespace {

// The target of the loop that is running, told when the sketch opens a
// source with no exact time (a camera).
ofRenderTarget* runningTarget = nullptr;

[[noreturn]] void refuseUntimedSource(const char* reason) {
    std::exit(runningTarget->fail(reason));
}

// Framebuffer objects are GL 3.0; on Linux they are looked up, not linked.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    bool load() {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(eglGetProcAddress("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(eglGetProcAddress("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(eglGetProcAddress("glFramebufferRenderbuffer"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(eglGetProcAddress("glCheckFramebufferStatus"));
        framebufferTexture2D =
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(eglGetProcAddress("glFramebufferTexture2D"));
        blitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(eglGetProcAddress("glBlitFramebuffer"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus &&
               framebufferTexture2D && blitFramebuffer;
    }
};
FramebufferCalls fb;

std::string eglErrorText(const char* what) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

std::vector<std::string> deviceExtensionStrings(const char* clientExtensions, std::vector<EGLDeviceEXT>* devices) {
    std::vector<std::string> strings;
    if (!ofHasExtension(clientExtensions, "EGL_EXT_device_enumeration") ||
        !ofHasExtension(clientExtensions, "EGL_EXT_device_query")) {
        return strings;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    auto queryString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
    if (queryDevices == nullptr || queryString == nullptr) return strings;
    EGLint count = 0;
    if (!queryDevices(0, nullptr, &count) || count <= 0) return strings;
    devices->resize(static_cast<std::size_t>(count));
    if (!queryDevices(count, devices->data(), &count)) count = 0;
    devices->resize(static_cast<std::size_t>(count));
    for (EGLDeviceEXT d : *devices) {
        const char* ext = queryString(d, EGL_EXTENSIONS);
        strings.emplace_back(ext != nullptr ? ext : "");
    }
    return strings;
}

EGLDisplay openDisplay(EGLenum platform, void* nativeDisplay) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
    EGLDisplay d = getPlatformDisplay(platform, nativeDisplay, nullptr);
    if (d == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0;
    EGLint minor = 0;
    return eglInitialize(d, &major, &minor) ? d : EGL_NO_DISPLAY;
}

}  // namespace

ofAppEGLWindow::ofAppEGLWindow(ofRenderTarget* renderTarget, int w, int h)
    : target(renderTarget), width(w), height(h) {}

ofAppEGLWindow::~ofAppEGLWindow() {
    destroyContext();
}

int ofRenderTarget::fail(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
}

bool ofAppEGLWindow::fail(std::string* error, const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
}

void ofAppEGLWindow::destroyContext() {
    if (context == nullptr) return;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
        if (framebuffer != 0) fb.deleteFramebuffers(1, &framebuffer);
        if (colorBuffer != 0) fb.deleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer != 0) fb.deleteRenderbuffers(1, &depthBuffer);
        if (restoreFramebuffer != 0) fb.deleteFramebuffers(1, &restoreFramebuffer);
        if (restoreTexture != 0) glDeleteTextures(1, &restoreTexture);
    }
    framebuffer = colorBuffer = depthBuffer = 0;
    restoreFramebuffer = restoreTexture = 0;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    context = nullptr;
}

bool ofAppEGLWindow::createContext(std::string* error) {
    // A sketch that asks for the other renderer in its main (after the
    // render command made the context) gets a context made again for it;
    // nothing has been drawn yet.
    const ofRendererKind wanted = ofGetRendererKind();
    if (context != nullptr && wanted != kind) destroyContext();
    kind = wanted;
    if (context != nullptr && framebuffer != 0) return true;
    if (width <= 0 || height <= 0) {
        return fail(error, "render size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    }
    if (target != nullptr && target->pixelFormat() != OF_PIXELS_RGBA8) {
        return fail(error, "the offscreen window reads back 8-bit RGBA frames only");
    }

    if (context == nullptr) {
        // Null when EGL has no client extensions at all (EGL 1.4 without them).
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        std::vector<EGLDeviceEXT> devices;
        const std::vector<std::string> deviceExtensions = deviceExtensionStrings(client, &devices);
        const ofEGLPlatformChoice choice = ofChooseEGLPlatform(client, deviceExtensions);

        EGLDisplay d = EGL_NO_DISPLAY;
        if (choice.platform == ofEGLPlatform::Device) {
            d = openDisplay(EGL_PLATFORM_DEVICE_EXT, devices[static_cast<std::size_t>(choice.device)]);
            platform = ofEGLPlatform::Device;
        }
        // A device that will not start leaves Mesa's surfaceless platform.
        if (d == EGL_NO_DISPLAY && ofHasExtension(client, "EGL_MESA_platform_surfaceless")) {
            d = openDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
            platform = ofEGLPlatform::Surfaceless;
        }
        if (d == EGL_NO_DISPLAY) {
            platform = ofEGLPlatform::None;
            if (choice.platform == ofEGLPlatform::None) {
                return fail(error, "EGL offers neither a GPU device nor Mesa's surfaceless platform");
            }
            return fail(error, eglErrorText("starting the EGL display"));
        }
        display = d;

        if (!ofHasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
            return fail(error, "the EGL display cannot make a context current without a surface");
        }
        if (!eglBindAPI(EGL_OPENGL_API)) return fail(error, eglErrorText("choosing desktop OpenGL"));

        // The frame lives in a framebuffer object: the config only has to
        // render desktop GL, on no particular kind of surface.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8,
                                        EGL_BLUE_SIZE,    8, EGL_ALPHA_SIZE,      8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        if (!eglChooseConfig(d, configAttribs, &config, 1, &configs) || configs < 1) {
            return fail(error, "EGL has no config for desktop OpenGL with 8-bit RGBA");
        }
        // For the GL renderer no version is asked for: the driver's
        // compatibility profile, in which the runtime's fixed-function calls
        // run unchanged. The GLSL renderer asks for 3.3 core.
        const EGLint compatibilityAttribs[] = {EGL_NONE};
        const EGLint coreAttribs[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        const bool core = kind == OF_RENDERER_GLSL;
        EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, core ? coreAttribs : compatibilityAttribs);
        if (c == EGL_NO_CONTEXT) {
            return fail(error,
                        eglErrorText(core ? "creating an OpenGL 3.3 core context" : "creating the OpenGL context"));
        }
        context = c;
        if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
            return fail(error, eglErrorText("making the OpenGL context current"));
        }
        GLint profile = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        (void)glGetError();  // not a query before GL 3.2
        if (!core && (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0 &&
            (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) == 0) {
            return fail(error, "EGL gave a core-profile context; fixed-function drawing needs compatibility");
        }

        GLint renderbufferLimit = 0;
        GLint viewportLimit[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimit);
        renderbufferMax = renderbufferLimit;
        viewportMax[0] = viewportLimit[0];
        viewportMax[1] = viewportLimit[1];
        maxWidth = std::min(renderbufferLimit, viewportLimit[0]);
        maxHeight = std::min(renderbufferLimit, viewportLimit[1]);
        if (!fb.load()) return fail(error, "the OpenGL context has no framebuffer objects");
    }

    if (!eglMakeCurrent(static_cast<EGLDisplay>(display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context))) {
        return fail(error, eglErrorText("making the OpenGL context current"));
    }
    if (!tiled && (width > maxWidth || height > maxHeight)) {
        return fail(error, "render size " + std::to_string(width) + "x" + std::to_string(height) +
                               " is larger than this OpenGL context supports (" + std::to_string(maxWidth) + "x" +
                               std::to_string(maxHeight) + ")");
    }
    if (!planTiles(error)) return false;
    if (!createFramebuffer(error)) return false;
    ofInstallRenderer(kind);
    return true;
}

void ofAppEGLWindow::setPictureScale(int scale, int largestTile, bool projection) {
    pictureScale = scale < 1 ? 1 : scale;
    maxTile = largestTile < 0 ? 0 : largestTile;
    forceProjection = projection;
    tiled = pictureScale > 1 || maxTile > 0 || projection;
}

bool ofAppEGLWindow::planTiles(std::string* error) {
    fbWidth = width;
    fbHeight = height;
    if (!tiled) return true;
    const long long pw = static_cast<long long>(width) * pictureScale;
    const long long ph = static_cast<long long>(height) * pictureScale;
    if (pw > 1000000 || ph > 1000000) {
        return fail(error, "a picture of " + std::to_string(pw) + "x" + std::to_string(ph) + " pixels is too large");
    }
    pictureW = static_cast<int>(pw);
    pictureH = static_cast<int>(ph);
    // A viewport as large as the picture reaches every tile; past GL's
    // viewport limit only the projection can (for images and text: shapes
    // are placed in the tile on the CPU).
    byProjection = forceProjection || pictureW > viewportMax[0] || pictureH > viewportMax[1];
    // A tile through the projection leaves GL's viewport room for a margin
    // on each side (see ofTileRenderer::kMargin).
    int side =
        byProjection ? std::max(16, std::min(maxWidth, maxHeight) - 2 * ofTileRenderer::kMargin) : renderbufferMax;
    if (maxTile > 0 && maxTile < side) side = maxTile;
    // A band (the picture's width by a tile's height) stays within 128 MiB.
    constexpr long long kBandBytes = 128LL << 20;
    const long long bandRows = std::max(1LL, kBandBytes / (pw * 4));
    fbWidth = static_cast<int>(std::min<long long>(pw, side));
    fbHeight = static_cast<int>(std::min<long long>({ph, static_cast<long long>(side), bandRows}));
    return true;
}

bool ofAppEGLWindow::createFramebuffer(std::string* error) {
    fb.genRenderbuffers(1, &colorBuffer);
    fb.bindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fbWidth, fbHeight);
    fb.genRenderbuffers(1, &depthBuffer);
    fb.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, fbWidth, fbHeight);
    fb.bindRenderbuffer(GL_RENDERBUFFER, 0);

    fb.genFramebuffers(1, &framebuffer);
    fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const GLenum status = fb.checkFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
        fb.deleteFramebuffers(1, &framebuffer);
        fb.deleteRenderbuffers(1, &colorBuffer);
        fb.deleteRenderbuffers(1, &depthBuffer);
        framebuffer = colorBuffer = depthBuffer = 0;
        char text[96];
        std::snprintf(text, sizeof(text), "the %dx%d framebuffer is incomplete (status 0x%04x)", fbWidth, fbHeight,
                      static_cast<unsigned>(status));
        return fail(error, text);
    }
    // The read-back buffer too, so that a size beyond the memory fails here,
    // before anything is drawn, and not as an exception in the loop.
    try {
        pixels.assign(ofFrameBytes(fbWidth, fbHeight, OF_PIXELS_RGBA8), 0);
    } catch (const std::bad_alloc&) {
        return fail(error, "out of memory for the " + std::to_string(fbWidth) + "x" + std::to_string(fbHeight) +
                               " read-back buffer");
    }
    // Drawing and reading back both go to the framebuffer object from here on,
    // and so does a sketch's binding of framebuffer 0, the frame.
    ofGLSetScreenFramebuffer(framebuffer);
    glViewport(0, 0, fbWidth, fbHeight);
    return true;
}

void ofAppEGLWindow::setupOpenGL(int /*w*/, int /*h*/, int screenMode) {
    std::string error;
    if (!createContext(&error)) {
        ofLog(OF_LOG_FATAL_ERROR, "offscreen window: %s", error.c_str());
        std::exit(1);
    }
    windowMode = screenMode;
    // As the GLUT window: game mode skips the defaults.
    if (windowMode != OF_GAME_MODE) ofSetupGraphicDefaults();
}

void ofAppEGLWindow::initializeWindow() {
    framesSinceResized = 0;
}

void ofAppEGLWindow::runAppViaInfiniteLoop(ofBaseApp* appPtr) {
    app = appPtr;
    if (target != nullptr) {
        runningTarget = target;
        ofSetUntimedSourceHandler(refuseUntimedSource);
    }
    // Setup runs at the run's origin, as it does live.
    ofSetFixedStepClock(0);
    ofSetExactFrameTime(0, 1);
    ofRunSetupStep(app);
    if (tiled) runTiledFrames();

    const int frames = target != nullptr ? target->frameCount() : 0;
    int framesDone = 0;
    bool allDrawn = false;
    for (int i = 0; i < frames; i++) {
        setFrameClock(i);
        // The setup step's update is the first frame's, as in the GLUT
        // window: setup, update, draw, update, draw...
        if (i > 0) ofRunUpdateStep(app);
        takeDrawStart(i);
        const bool first = i == 0 && startsLate();
        ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen, !first);
        if (first) drawAgainOnNewBackground();
        const bool wanted = target->wantsFrame(i);
        if (wanted) readFrame(i, width, height);
        const bool more = wanted ? target->receiveFrame(i, pixels.data(), width, height) : target->goOn();
        ofFinishFrame(framesSinceResized, frameCount, frameRate, lastFrameTime, timeThen);
        if (!more) break;
        if (wanted) framesDone++;
        if (i == frames - 1) allDrawn = true;
    }
    endVectorSaves(allDrawn);
    std::exit(target != nullptr ? target->finish(framesDone) : 0);
}

void ofAppEGLWindow::setFrameClock(int index) {
    ofSetFixedStepClock(target->frameMillis(index));
    const ofExactTime t = target->frameTime(index);
    ofSetExactFrameTime(t.num, t.den);
}

void ofAppEGLWindow::takeDrawStart(int index) {
    startIndex = index;
    ofGetRandomState(&startRandom);
    std::memcpy(startBackground, ofBgColorPtr(), sizeof(startBackground));
}

void ofAppEGLWindow::restoreDrawStart() {
    setFrameClock(startIndex);
    ofSetRandomState(startRandom);
    std::memcpy(ofBgColorPtr(), startBackground, sizeof(startBackground));
}

// The window's first frame is cleared to the background of before draw; a
// background set in draw shows from its second frame on. A still or a piece
// at a later time is not the window's first frame, so it must show that
// background too.
bool ofAppEGLWindow::startsLate() {
    return target != nullptr && target->frameCount() > 0 && target->frameMillis(0) > 0;
}

bool ofAppEGLWindow::backgroundMoved() const {
    const float* now = ofBgColorPtr();
    for (int k = 0; k < 4; k++) {
        if (now[k] != startBackground[k]) return true;
    }
    return false;
}

void ofAppEGLWindow::drawAgainOnNewBackground() {
    // The first frame was drawn without its listeners. If its draw set
    // another background, it is drawn again on that one, from the same clock
    // and random numbers (frame counters unmoved); a sketch that sets none
    // in draw is drawn once, as before.
    if (backgroundMoved()) {
        setFrameClock(startIndex);
        ofSetRandomState(startRandom);
        ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen);
    } else {
        ofTellFrameDrawn(frameCount);
    }
}

void ofAppEGLWindow::endVectorSaves(bool drawnAgain) {
    // A vector file records a frame from its start, so one asked for in the
    // last frame waits for a frame that never comes: the last frame is drawn
    // again, from the state it started from, for the file alone (not in
    // tiles, which take no vector file).
    if (drawnAgain && !tiled && ofSaveFrameWaiting()) {
        restoreDrawStart();
        ofRunDrawStep(app, frameCount - 1, framesSinceResized - 1, bSetupScreen, false);
    }
    ofSaveFrameEndRun();
}

// A vector file records the frame through the renderer in front, which the
// tiles take the place of.
constexpr const char* kNoVectorInTiles = "a picture drawn in tiles saves no vector file";

void ofAppEGLWindow::runTiledFrames() {
    if (ofSaveFrameWaiting()) ofSaveFrameGiveUp(kNoVectorInTiles);
    ofTileRenderer tiles(ofGetCurrentRenderer());
    ofBaseRenderer* drawing = &ofGetCurrentRenderer();
    band.assign(static_cast<std::size_t>(pictureW) * static_cast<std::size_t>(fbHeight) * 4, 0);
    pixels.assign(static_cast<std::size_t>(fbWidth) * static_cast<std::size_t>(fbHeight) * 4, 0);
    const int frames = target != nullptr ? target->frameCount() : 0;
    int framesDone = 0;
    bool more = true;
    for (int i = 0; i < frames && more; i++) {
        setFrameClock(i);
        if (i > 0) ofRunUpdateStep(app);  // as in the ordinary loop
        const bool keep = keepFrames(i);
        takeDrawStart(i);
        const bool late = i == 0 && startsLate();
        const bool wanted = target->wantsFrame(i);
        if (!wanted && !keep) {
            // Not handed on and nothing to draw over: drawn once, for the
            // sketch's state alone.
            ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen);
            keptFrame = false;
            ofFinishFrame(framesSinceResized, frameCount, frameRate, lastFrameTime, timeThen);
            more = target->goOn();
            continue;
        }
        // Every tile is the same frame drawn again: same clock, same counters,
        // the same random numbers and background.
        for (int y = 0; y < pictureH && more; y += fbHeight) {
            const int rows = std::min(fbHeight, pictureH - y);
            for (int x = 0; x < pictureW; x += fbWidth) {
                const int cols = std::min(fbWidth, pictureW - x);
                if (x > 0 || y > 0) restoreDrawStart();
                // The first tile of a late first frame shows whether draw
                // sets another background: if so it is drawn again on it,
                // and the tiles after it start from it.
                for (int pass = 0; pass < 2; pass++) {
                    if (keep && keptFrame && kind == OF_RENDERER_GLSL) {
                        restoreTileByBlit(x, y, cols, rows);
                    } else if (keep && keptFrame) {
                        restoreTile(x, y, cols, rows);
                    }
                    tiles.setTile(pictureW, pictureH, pictureScale, x, y, cols, rows, fbHeight, byProjection);
                    ofSetCurrentRenderer(&tiles);
                    ofRunDrawStep(app, frameCount, framesSinceResized, bSetupScreen);
                    ofSetCurrentRenderer(drawing);
                    if (!late || x > 0 || y > 0 || !backgroundMoved()) break;
                    std::memcpy(startBackground, ofBgColorPtr(), sizeof(startBackground));
                    restoreDrawStart();
                }
                readFrame(i, cols, rows);
                for (int r = 0; r < rows; r++) {
                    const std::size_t from = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) * 4;
                    const std::size_t at = (static_cast<std::size_t>(r) * static_cast<std::size_t>(pictureW) +
                                            static_cast<std::size_t>(x)) *
                                           4;
                    std::memcpy(&band[at], &pixels[from], static_cast<std::size_t>(cols) * 4);
                    if (keep) {
                        std::memcpy(&kept[at + static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureW) * 4],
                                    &pixels[from], static_cast<std::size_t>(cols) * 4);
                    }
                }
            }
            more = wanted ? target->receiveBand(i, band.data(), y, rows, pictureW, pictureH) : target->goOn();
        }
        keptFrame = keep;
        if (ofSaveFrameWaiting()) ofSaveFrameGiveUp(kNoVectorInTiles);
        ofFinishFrame(framesSinceResized, frameCount, frameRate, lastFrameTime, timeThen);
        if (more && wanted) framesDone++;
    }
    endVectorSaves(false);
    std::exit(target != nullptr ? target->finish(framesDone) : 0);
}

bool ofAppEGLWindow::keepFrames(int frameIndex) {
    // One tile keeps its frame in the framebuffer by itself; a sketch that
    // clears every frame needs nothing kept.
    if (ofbClearBg() || (fbWidth >= pictureW && fbHeight >= pictureH)) return false;
    // The whole picture, once per run, when the sketch first draws over its
    // last frame; a picture that cannot be kept is a failure, never a wrong
    // picture.
    const std::string needs = "frame " + std::to_string(frameIndex) +
                              " draws over the last one (no auto-clear) in tiles, which needs the whole " +
                              std::to_string(pictureW) + "x" + std::to_string(pictureH) + " picture kept";
    constexpr long long kKeptLimit = 1LL << 30;
    const long long bytes = static_cast<long long>(pictureW) * pictureH * 4;
    if (kept.empty()) {
        if (bytes > kKeptLimit) std::exit(target->fail(needs + ", and that is larger than 1 GiB"));
        try {
            kept.assign(static_cast<std::size_t>(bytes), 0);
        } catch (const std::bad_alloc&) {
            std::exit(target->fail(needs + ", and that does not fit in memory"));
        }
    }
    // The first frames are cleared all the same; after them the last frame
    // must be there to draw over.
    if (!keptFrame && frameCount > 2) {
        std::exit(target->fail(needs + ", but auto-clear went off after the first frames, which were not kept"));
    }
    return true;
}

void ofAppEGLWindow::restoreTile(int x, int y, int cols, int rows) {
    // The tile's part of the last frame, top row first, written to the
    // framebuffer's top rows as they were read back: pixel for pixel, with
    // nothing of the sketch's state (blending, tests, textures) in the way.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_LOGIC_OP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pictureW);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
    glPixelZoom(1.0f, -1.0f);
    glWindowPos2i(0, fbHeight);
    glDrawPixels(cols, rows, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    glPopClientAttrib();
    glPopAttrib();
}

void ofAppEGLWindow::restoreTileByBlit(int x, int y, int cols, int rows) {
    // The tile's part of the last frame, top row first, into the texture's
    // first rows, and blitted upside down to the framebuffer's top rows:
    // pixel for pixel, with nothing of the sketch's state in the way (a blit
    // passes the scissor test alone; the colour mask is opened, to be sure).
    GLint unit = 0;
    GLint bound = 0;
    GLint drawn = 0;
    GLint read = 0;
    GLint unpack[5] = {0, 0, 0, 0, 0};
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack[0]);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack[1]);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpack[2]);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &unpack[3]);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &unpack[4]);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (restoreTexture == 0) {
        glGenTextures(1, &restoreTexture);
        glBindTexture(GL_TEXTURE_2D, restoreTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbWidth, fbHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        fb.genFramebuffers(1, &restoreFramebuffer);
        fb.bindFramebuffer(GL_READ_FRAMEBUFFER, restoreFramebuffer);
        fb.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, restoreTexture, 0);
    }
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, restoreTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pictureW);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, cols, rows, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, restoreFramebuffer);
    fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    fb.blitFramebuffer(0, 0, cols, rows, 0, fbHeight, cols, fbHeight - rows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor != GL_FALSE) glEnable(GL_SCISSOR_TEST);
    fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack[1]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, unpack[2]);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, unpack[3]);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, unpack[4]);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack[0]));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glActiveTexture(static_cast<GLenum>(unit));
}

void ofAppEGLWindow::readFrame(int frameIndex, int cols, int rows) {
    ofFlush();
    // Framebuffer 0 has no pixels here: a frame that ends with it bound drew
    // nowhere (through a GL entry point looked up past the runtime's own
    // glBindFramebuffer), and would pass for a black frame.
    GLint drawn = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (drawn == 0) {
        std::exit(target->fail("frame " + std::to_string(frameIndex) +
                               " ended with framebuffer 0 bound, which offscreen is no frame: bind it with the "
                               "runtime's glBindFramebuffer (linked, not looked up) to draw on the frame"));
    }
    // The frame is the window's framebuffer whatever the sketch left bound,
    // as a window shows its own.
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    ofReadPixelsTopDown(0, 0, cols, rows, fbWidth, fbHeight, pixels.data());
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}

void ofAppEGLWindow::setWindowShape(int /*w*/, int /*h*/) {
    // The render size is fixed for the run.
}

ofPoint ofAppEGLWindow::getWindowPosition() {
    return ofPoint(0.0f, 0.0f, 0.0f);
}

ofPoint ofAppEGLWindow::getWindowSize() {
    return ofPoint(static_cast<float>(width), static_cast<float>(height), 0.0f);
}

ofPoint ofAppEGLWindow::getScreenSize() {
    return getWindowSize();
}

void ofAppEGLWindow::setFrameRate(float targetRate) {
    if (targetRate == 0.0f || !std::isfinite(targetRate)) return;
    frameRate = targetRate;
}

// Recorded only: an offscreen frame keeps its size in every mode.
void ofAppEGLWindow::setFullscreen(bool fullscreen) {
    (void)ofChangeToFullscreen(windowMode, fullscreen);
}

void ofAppEGLWindow::toggleFullscreen() {
    (void)ofToggleScreenMode(windowMode);
}
