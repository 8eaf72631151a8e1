// The entry point of the soundBars example: a 640x360 window running
// soundBarsApp.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "soundBarsApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 640, 360, OF_WINDOW);
    ofRunApp(new soundBarsApp());
    return 0;
}
