// Vertical sync: which GLX swap-control extension the runtime picks, and the
// swap intervals it sets through it.

#include <gtest/gtest.h>

#include <GL/glx.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/ofAppRunner.h"
#include "platform/swapInterval.h"
#include "utils/ofUtils.h"

namespace {
template <class Fn>
__GLXextFuncPtr interpose(__GLXextFuncPtr real, Fn& keep, Fn recorder) {
    keep = reinterpret_cast<Fn>(real);
    return real ? reinterpret_cast<__GLXextFuncPtr>(recorder) : nullptr;
}
void recordEXT(Display*, GLXDrawable, int);
int recordMESA(unsigned int);
int recordSGI(int);
extern void (*realEXT)(Display*, GLXDrawable, int);
extern int (*realMESA)(unsigned int);
extern int (*realSGI)(int);
}  // namespace

// The runtime looks the swap-control entry points up at run time; each
// lookup is wrapped so that the call it leads to is recorded and forwarded.
extern "C" __GLXextFuncPtr __real_glXGetProcAddressARB(const GLubyte* name);
extern "C" __GLXextFuncPtr __wrap_glXGetProcAddressARB(const GLubyte* name) {
    __GLXextFuncPtr real = __real_glXGetProcAddressARB(name);
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "glXSwapIntervalEXT") == 0) return interpose(real, realEXT, &recordEXT);
    if (std::strcmp(n, "glXSwapIntervalMESA") == 0) return interpose(real, realMESA, &recordMESA);
    if (std::strcmp(n, "glXSwapIntervalSGI") == 0) return interpose(real, realSGI, &recordSGI);
    return real;
}

// The extension list can be replaced, to take the paths of drivers that offer
// other controls than the one in use here.
namespace {
const char* offeredExtensions = nullptr;
}
extern "C" const char* __real_glXQueryExtensionsString(Display*, int);
extern "C" const char* __wrap_glXQueryExtensionsString(Display* dpy, int screen) {
    return offeredExtensions != nullptr ? offeredExtensions : __real_glXQueryExtensionsString(dpy, screen);
}

// Log lines, with their levels, recorded and forwarded.
namespace {
std::vector<std::pair<int, std::string>> logged;
}
extern "C" void __real__Z5ofLogiPKcz(int level, const char* format, ...);
extern "C" void __wrap__Z5ofLogiPKcz(int level, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    logged.emplace_back(level, line);
    __real__Z5ofLogiPKcz(level, "%s", line);
}

namespace {

struct SwapCall {
    std::string fn;
    int interval;
    GLXDrawable drawable;
};
std::vector<SwapCall> swapCalls;
void (*realEXT)(Display*, GLXDrawable, int);
int (*realMESA)(unsigned int);
int (*realSGI)(int);

void recordEXT(Display* dpy, GLXDrawable d, int i) {
    swapCalls.push_back({"EXT", i, d});
    realEXT(dpy, d, i);
}
int recordMESA(unsigned int i) {
    swapCalls.push_back({"MESA", static_cast<int>(i), 0});
    return realMESA(i);
}
int recordSGI(int i) {
    swapCalls.push_back({"SGI", i, 0});
    // Forwarded only when the display really offers it: a driver without the
    // extension answers with an X error.
    return offeredExtensions == nullptr ? realSGI(i) : 0;
}

}  // namespace

TEST(VerticalSync, ChoosesTheBestOfferedControl) {
    const struct {
        const char* extensions;
        SwapControl expected;
    } cases[] = {
        {nullptr, SwapControl::Unavailable},
        {"", SwapControl::Unavailable},
        {"GLX_EXT_swap_control_tear GLX_OML_swap_method", SwapControl::Unavailable},  // whole names only
        {"GLX_SGI_swap_control GLX_MESA_swap_control", SwapControl::MESA},
        {"GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control", SwapControl::EXT},
        {"GLX_EXT_swap_control_tear GLX_SGI_swap_control", SwapControl::SGI},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseSwapControl(c.extensions), c.expected) << (c.extensions ? c.extensions : "null");
    }
}

TEST(VerticalSync, SetsIntervalThroughWhatTheDisplayOffers) {
    Display* dpy = glXGetCurrentDisplay();
    const SwapControl offered = chooseSwapControl(glXQueryExtensionsString(dpy, DefaultScreen(dpy)));
    swapCalls.clear();
    ofSetVerticalSync(true);
    ofSetVerticalSync(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (offered == SwapControl::Unavailable) {
        // Mesa's software GLX on a virtual display offers none: nothing is called.
        EXPECT_TRUE(swapCalls.empty());
        return;
    }
    ASSERT_EQ(swapCalls.size(), 2u);
    EXPECT_EQ(swapCalls[0].interval, 1);
    EXPECT_EQ(swapCalls[1].interval, 0);
    if (offered == SwapControl::EXT) {
        EXPECT_EQ(swapCalls[0].drawable, glXGetCurrentDrawable());
    }
}

// GLX_SGI_swap_control takes only intervals above 0: asking it for 0 fails,
// so sync cannot be turned off there, and the runtime says so.
TEST(VerticalSync, SgiControlCannotTurnSyncOffAndSaysSo) {
    offeredExtensions = "GLX_SGI_swap_control";
    swapCalls.clear();
    logged.clear();
    ofSetVerticalSync(true);
    EXPECT_TRUE(logged.empty());
    ofSetVerticalSync(false);
    offeredExtensions = nullptr;

    if (realSGI == nullptr) GTEST_SKIP() << "this GL library has no glXSwapIntervalSGI entry point";
    ASSERT_EQ(swapCalls.size(), 1u);
    EXPECT_EQ(swapCalls[0].fn, "SGI");
    EXPECT_EQ(swapCalls[0].interval, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, OF_LOG_VERBOSE);
    EXPECT_NE(logged[0].second.find("GLX_SGI_swap_control"), std::string::npos) << logged[0].second;
}
