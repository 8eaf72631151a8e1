// The live shader test's sketch: its entry point, as any sketch's.
#include "shaderProbeApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new shaderProbeApp());
    return 0;
}
