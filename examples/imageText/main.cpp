// Opens the window and runs the image-and-text sketch.
#include "imageTextApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new imageTextApp());
    return 0;
}
