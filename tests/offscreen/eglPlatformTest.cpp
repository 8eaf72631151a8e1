// The choice of EGL platform from what EGL and its devices offer: pure
// function over extension strings, touches no EGL state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ofEGLPlatform.h"

namespace {
// Offers both the device and the surfaceless platform, so in cases that use it the device list
// alone decides.
const char* kMesaClient =
    "EGL_EXT_device_base EGL_EXT_device_enumeration EGL_EXT_device_query EGL_EXT_platform_base "
    "EGL_EXT_platform_device EGL_EXT_platform_x11 EGL_MESA_platform_gbm EGL_MESA_platform_surfaceless";
// The first name marks a software renderer. The render node beside it does not make the device a
// GPU, and the two GPU lists below differ by lacking that marker.
const char* kSoftware = "EGL_MESA_device_software EGL_EXT_device_drm_render_node";
const char* kNvidia = "EGL_NV_device_cuda EGL_EXT_device_drm EGL_EXT_device_drm_render_node";
const char* kMesaGpu = "EGL_EXT_device_drm EGL_EXT_device_drm_render_node";
}  // namespace

// The first device without the software marker wins, provided the client offers
// EGL_EXT_platform_device. Otherwise surfaceless is taken if offered, and failing that None. The
// device is an index into the list as given, software entries included: in {kSoftware, kNvidia}
// the GPU is 1. It is -1 whenever the platform is not Device. A null client string counts as
// offering nothing.
TEST(EGLPlatform, GpuDeviceWhenOfferedElseSurfaceless) {
    const struct {
        const char* what;
        const char* client;
        std::vector<std::string> devices;
        ofEGLPlatform platform;
        int device;
    } cases[] = {
        {"this machine: Mesa's software device only", kMesaClient, {kSoftware}, ofEGLPlatform::Surfaceless, -1},
        {"no devices", kMesaClient, {}, ofEGLPlatform::Surfaceless, -1},
        {"a GPU after the software device", kMesaClient, {kSoftware, kNvidia}, ofEGLPlatform::Device, 1},
        {"the first of two GPUs", kMesaClient, {kMesaGpu, kNvidia, kSoftware}, ofEGLPlatform::Device, 0},
        {"a device with no extensions is a GPU's", kMesaClient, {""}, ofEGLPlatform::Device, 0},
        {"devices but no device platform",
         "EGL_EXT_device_enumeration EGL_MESA_platform_surfaceless",
         {kNvidia},
         ofEGLPlatform::Surfaceless,
         -1},
        {"a GPU device and no surfaceless",
         "EGL_EXT_device_enumeration EGL_EXT_platform_device",
         {kNvidia},
         ofEGLPlatform::Device,
         0},
        {"only the software device, no surfaceless", "EGL_EXT_platform_device", {kSoftware}, ofEGLPlatform::None, -1},
        {"no client extensions at all", nullptr, {}, ofEGLPlatform::None, -1},
        {"names match whole words only",
         "EGL_EXT_platform_device_x EGL_MESA_platform_surfaceless_y",
         {kNvidia},
         ofEGLPlatform::None,
         -1},
    };
    for (const auto& c : cases) {
        const ofEGLPlatformChoice choice = ofChooseEGLPlatform(c.client, c.devices);
        EXPECT_EQ(choice.platform, c.platform) << c.what;
        EXPECT_EQ(choice.device, c.device) << c.what;
    }
}

// The marker is found at the start, the end or alone in the list, and then the only device is no
// candidate, which leaves surfaceless.
TEST(EGLPlatform, SoftwareMarkerAnywhereInTheListCounts) {
    for (const char* ext : {"EGL_MESA_device_software", "A EGL_MESA_device_software", "EGL_MESA_device_software B"}) {
        EXPECT_EQ(ofChooseEGLPlatform(kMesaClient, {ext}).platform, ofEGLPlatform::Surfaceless) << ext;
    }
    // A longer name that begins with the marker is a different extension, so this device is taken
    // for a GPU.
    EXPECT_EQ(ofChooseEGLPlatform(kMesaClient, {"EGL_MESA_device_software_not"}).platform, ofEGLPlatform::Device);
}
