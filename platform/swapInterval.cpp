#include "platform/swapInterval.h"

#include <GL/glx.h>

#include <cstring>

namespace {

bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t len = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
        const bool startsWord = (p == list || p[-1] == ' ');
        const bool endsWord = (p[len] == ' ' || p[len] == '\0');
        if (startsWord && endsWord) return true;
    }
    return false;
}

template <class Fn>
Fn lookup(const char* name) {
    return reinterpret_cast<Fn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

extern "C" void setCurrentContextSwapInterval(int interval) {
    Display* dpy = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (dpy == nullptr || drawable == 0) return;

    const char* extensions = glXQueryExtensionsString(dpy, DefaultScreen(dpy));

    // Prefer the per-drawable control; fall back to the older context-wide ones.
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        typedef void (*SwapIntervalEXT)(Display*, GLXDrawable, int);
        if (auto fn = lookup<SwapIntervalEXT>("glXSwapIntervalEXT")) {
            fn(dpy, drawable, interval);
            return;
        }
    }
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        typedef int (*SwapIntervalMESA)(unsigned int);
        if (auto fn = lookup<SwapIntervalMESA>("glXSwapIntervalMESA")) {
            (void)fn(static_cast<unsigned int>(interval));
            return;
        }
    }
    if (hasExtension(extensions, "GLX_SGI_swap_control")) {
        typedef int (*SwapIntervalSGI)(int);
        if (auto fn = lookup<SwapIntervalSGI>("glXSwapIntervalSGI")) {
            (void)fn(interval);
        }
    }
}
