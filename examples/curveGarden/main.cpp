// Opens the window and runs the garden of curves.
#include "curveGardenApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new curveGardenApp());
    return 0;
}
