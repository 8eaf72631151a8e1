#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "src/testApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    // The runner owns the application from here and deletes it at exit.
    ofRunApp(new testApp());
    return 0;
}
