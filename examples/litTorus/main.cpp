// Opens the window and runs the litTorus example.
#include "litTorusApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new litTorusApp());
    return 0;
}
