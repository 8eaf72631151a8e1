// The renderer interface's refusals, for renderers with no shaders or
// offscreen buffers. Touches the log.
#include "graphics/ofBaseRenderer.h"

#include "utils/ofUtils.h"

bool ofBaseRenderer::buildShader(ofShaderSlot& /*slot*/, const char* /*vertSrc*/, const char* /*fragSrc*/,
                                 const char* vertOrigin, const char* /*fragOrigin*/, std::string* error) {
    const std::string line = std::string("ofShader: ") + vertOrigin + ": this renderer runs no shaders";
    ofLog(OF_LOG_ERROR, "%s", line.c_str());
    if (error != nullptr) *error = line;
    return false;
}

bool ofBaseRenderer::allocateBuffer(ofFramebufferSlot& /*slot*/, const ofFboSettings& settings) {
    ofLog(OF_LOG_ERROR, "ofFbo: %d x %d: this renderer has no offscreen buffers", settings.width, settings.height);
    return false;
}
