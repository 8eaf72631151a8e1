// Opens the window and runs the plasma under its trail.
#include "plasmaTrailApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new plasmaTrailApp());
}
