// The program's default renderer in the browser build: the GLSL one, the
// only one WebGL2 can run (graphics/ofCurrentRenderer.h).
#include "glsl/ofGLSLRenderer.h"
#include "graphics/ofCurrentRenderer.h"

ofBaseRenderer& ofDefaultRenderer() {
    return ofGLSLRenderer::instance();
}
