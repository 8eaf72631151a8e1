// The entry point of the followMouse example: a 1024x768 window running
// followMouseApp.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "followMouseApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new followMouseApp());
    return 0;
}
