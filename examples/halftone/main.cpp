// Opens the window and runs the halftone example.
#include "halftoneApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new halftoneApp());
    return 0;
}
