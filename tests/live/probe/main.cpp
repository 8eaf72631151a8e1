// The live tests' sketch: its entry point, as any sketch's.
#include "liveProbeApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new liveProbeApp());
    return 0;
}
