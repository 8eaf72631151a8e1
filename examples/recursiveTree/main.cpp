// Opens the window and runs the recursiveTree example.
#include "recursiveTreeApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new recursiveTreeApp());
    return 0;
}
