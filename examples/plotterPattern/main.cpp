// Opens the window and runs the plotterPattern example.
#include "plotterPatternApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new plotterPatternApp());
    return 0;
}
