// The entry point of every NAME-render program, linked with --wrap=main so the
// sketch's own main (reached as __real_main) stays as it is. Touches nothing
// itself: the command runs first, then the sketch starts in the offscreen window.
#include "render/ofRenderCommand.h"

extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
    const int status = ofRenderCommandStart(argc, argv, __real_main);
    if (status >= 0) return status;
    // The sketch's ofSetupOpenGL now sets up the offscreen window, whose loop
    // renders the frames and ends the process with the command's status.
    return __real_main(argc, argv);
}
