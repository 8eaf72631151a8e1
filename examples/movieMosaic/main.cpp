// Opens the window and runs the movie mosaic.
#include "movieMosaicApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new movieMosaicApp());
    return 0;
}
