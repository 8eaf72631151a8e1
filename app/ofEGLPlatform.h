// Which EGL platform an offscreen context is made on: a GPU driver's device
// when one is offered, Mesa's surfaceless platform otherwise. Pure choice over
// descriptions; touches no EGL state.
#pragma once

#include <string>
#include <vector>

enum class ofEGLPlatform {
    Device,       // EGL_EXT_platform_device on a GPU driver's device
    Surfaceless,  // EGL_MESA_platform_surfaceless
    None          // neither is offered
};

struct ofEGLPlatformChoice {
    ofEGLPlatform platform;
    int device;  // index into the device list for Device, -1 otherwise
};

// clientExtensions: EGL's client extension string (null when EGL has none).
// deviceExtensions: each enumerated device's extension string, in order.
// The first device that is not Mesa's software device (EGL_MESA_device_software)
// wins, when the device platform is offered; otherwise surfaceless.
ofEGLPlatformChoice ofChooseEGLPlatform(const char* clientExtensions, const std::vector<std::string>& deviceExtensions);

// Whether the space-separated list holds the whole name.
bool ofHasExtension(const char* extensions, const char* name);
