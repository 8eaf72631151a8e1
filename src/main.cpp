// The entry point of rings: one 1024x768 window running the ring animation.
// Reads no command line, no configuration and no files.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "src/testApp.h"

// No argc/argv on purpose: the command line is ignored.
int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    // The runner owns the application from here and deletes it at exit.
    ofRunApp(new testApp());
    return 0;
}
