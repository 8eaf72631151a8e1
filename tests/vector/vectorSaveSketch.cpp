// The ring animation asking ofSaveFrame for an SVG and a PDF from draw on
// frame 2, built as a render program: a request made inside draw saves the
// next whole frame, frame 3. Writes saved-frame.svg and saved-frame.pdf in
// the working folder.
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "graphics/ofSaveFrame.h"
#include "src/testApp.h"

namespace {

class savingApp : public testApp {
public:
    void draw() override {
        testApp::draw();
        if (ofGetFrameNum() == 2) {
            ofSaveFrame("saved-frame.svg");
            ofSaveFrame("saved-frame.pdf");
        }
    }
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1024, 768, OF_WINDOW);
    ofRunApp(new savingApp());
    return 0;
}
