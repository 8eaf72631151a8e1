// Opens the window and runs the pointCloud example.
#include "pointCloudApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new pointCloudApp());
    return 0;
}
