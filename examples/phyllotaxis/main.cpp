// Opens the window and runs the phyllotaxis example.
#include "phyllotaxisApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new phyllotaxisApp());
    return 0;
}
