// Swap-interval control through GLX: the EXT, MESA or SGI swap-control
// extension, whichever the driver offers. Touches the current GLX context only.
#include "platform/swapInterval.h"

#include <GL/glx.h>

#include <cstring>

#include "utils/ofUtils.h"

namespace {

// Sets the swap interval in three steps: read the extension list of the current display, let
// chooseSwapControl pick one extension from it, then look up that extension's function and call
// it. Function pointers are fetched at run time on each call, so nothing is cached between
// contexts. A missing context, extension or function leaves the interval as it was.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t len = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
        // Only whole names count: GLX_EXT_swap_control is also found inside
        // GLX_EXT_swap_control_tear, but the next character there is '_', so the search moves on.
        // Testing p == list first keeps p[-1] from reading before the list.
        const bool startsWord = (p == list || p[-1] == ' ');
        const bool endsWord = (p[len] == ' ' || p[len] == '\0');
        if (startsWord && endsWord) return true;
    }
    return false;
}

template <class Fn>
Fn lookup(const char* name) {
    // A non-null pointer does not prove that the driver supports the function, so callers check
    // the extension list first.
    return reinterpret_cast<Fn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

SwapControl chooseSwapControl(const char* glxExtensions) {
    // The order is the preference when a driver lists several; a null list ends in Unavailable.
    if (hasExtension(glxExtensions, "GLX_EXT_swap_control")) return SwapControl::EXT;
    if (hasExtension(glxExtensions, "GLX_MESA_swap_control")) return SwapControl::MESA;
    if (hasExtension(glxExtensions, "GLX_SGI_swap_control")) return SwapControl::SGI;
    return SwapControl::Unavailable;
}

extern "C" void setCurrentContextSwapInterval(int interval) {
    Display* dpy = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (dpy == nullptr || drawable == 0) return;

    switch (chooseSwapControl(glXQueryExtensionsString(dpy, DefaultScreen(dpy)))) {
        case SwapControl::EXT: {
            typedef void (*SwapIntervalEXT)(Display*, GLXDrawable, int);
            // Only this variant names its drawable; the other two act on the current context.
            if (auto fn = lookup<SwapIntervalEXT>("glXSwapIntervalEXT")) fn(dpy, drawable, interval);
            break;
        }
        case SwapControl::MESA: {
            typedef int (*SwapIntervalMESA)(unsigned int);
            if (auto fn = lookup<SwapIntervalMESA>("glXSwapIntervalMESA"))
                (void)fn(static_cast<unsigned int>(interval));
            break;
        }
        case SwapControl::SGI: {
            // The SGI control rejects intervals below 1: sync stays as it is.
            if (interval <= 0) {
                ofLog(OF_LOG_VERBOSE, "vertical sync: GLX_SGI_swap_control cannot turn sync off");
                break;
            }
            typedef int (*SwapIntervalSGI)(int);
            if (auto fn = lookup<SwapIntervalSGI>("glXSwapIntervalSGI")) (void)fn(interval);
            break;
        }
        case SwapControl::Unavailable: break;
    }
}
