// Opens the window and runs the noise field.
#include "noiseFieldApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new noiseFieldApp());
    return 0;
}
