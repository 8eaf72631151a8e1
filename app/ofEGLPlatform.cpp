// The choice of EGL platform for offscreen contexts, over extension strings;
// touches no EGL state.
#include "app/ofEGLPlatform.h"

#include <cstring>

bool ofHasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr || name == nullptr || *name == '\0') return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(extensions, name); p != nullptr; p = std::strstr(p + 1, name)) {
        const bool startsWord = p == extensions || p[-1] == ' ';
        const bool endsWord = p[n] == '\0' || p[n] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

ofEGLPlatformChoice ofChooseEGLPlatform(const char* clientExtensions,
                                        const std::vector<std::string>& deviceExtensions) {
    if (ofHasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        for (std::size_t i = 0; i < deviceExtensions.size(); i++) {
            // Mesa lists its software rasteriser as a device too; surfaceless
            // reaches the same rasteriser without pretending to be a GPU.
            if (!ofHasExtension(deviceExtensions[i].c_str(), "EGL_MESA_device_software")) {
                return {ofEGLPlatform::Device, static_cast<int>(i)};
            }
        }
    }
    if (ofHasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return {ofEGLPlatform::Surfaceless, -1};
    return {ofEGLPlatform::None, -1};
}
