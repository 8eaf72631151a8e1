// The input test sketch's entry point: a 320x240 window running webInputApp.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "webInputApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 320, 240, OF_WINDOW);
    ofRunApp(new webInputApp());
    return 0;
}
