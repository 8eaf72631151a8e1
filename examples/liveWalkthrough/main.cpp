// Opens the window and runs the liveWalkthrough example.
#include "liveWalkthroughApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new liveWalkthroughApp());
    return 0;
}
