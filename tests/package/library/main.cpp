// The library sketch's entry point.
#include "libSketch.h"
int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 64, 48, OF_WINDOW);
    ofRunApp(new libSketch());
}
