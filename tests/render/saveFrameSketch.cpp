// The ring animation with ofSaveFrame called from draw on frame 2, built as a
// render program: the saved file must hold exactly the frame the window hands
// on. Writes saved-frame.png in the working folder.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "graphics/ofSaveFrame.h"
#include "src/testApp.h"

namespace {

class savingApp : public testApp {
public:
    void draw() override {
        testApp::draw();
        if (ofGetFrameNum() == 2) ofSaveFrame("saved-frame.png");
    }
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new savingApp());
    return 0;
}
