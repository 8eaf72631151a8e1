// The README sketch's entry point: opens the window and runs mySketch.
#include "mySketch.h"
int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new mySketch());  // the runner owns it and deletes it at exit
}
