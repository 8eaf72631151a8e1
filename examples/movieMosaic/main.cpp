// Opens the window and runs the movie mosaic.
#include "movieMosaicApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 640, 480, OF_WINDOW);
    ofRunApp(new movieMosaicApp());
    return 0;
}
