// Opens the window and runs the paddleBall example.
#include "paddleBallApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new paddleBallApp());
    return 0;
}
