// Test helper: a 160x120 sketch built as a render program, whose frames hold
// what a still can get wrong. Seeded once in setup, every draw sets the
// background first (as sketches from other toolkits do), draws 60 yellow
// circles at random places over the whole frame (whatever its size), and a white bar along the
// top as wide as the updates so far; with STILLS_SAVE set, draw saves the
// frame to that path, and with STILLS_EXIT set it ends the program there.
// Touches only that path.
#include <cstdlib>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofSaveFrame.h"
#include "graphics/ofShapes.h"
#include "utils/ofMath.h"

namespace {

class stateApp : public ofBaseApp {
public:
    void setup() override {
        ofSeedRandom(7);
        const char* path = std::getenv("STILLS_SAVE");
        if (path != nullptr) save = path;
    }
    void update() override { updates++; }
    void draw() override {
        ofBackground(0, 64, 128);
        ofSetColor(255, 200, 0);
        // Over the whole frame at any --size: 4 pixels across at 160x120.
        const float w = static_cast<float>(ofGetWidth());
        const float h = static_cast<float>(ofGetHeight());
        for (int i = 0; i < 60; i++) ofCircle(ofRandom(0.0f, w), ofRandom(0.0f, h), h / 30.0f);
        ofSetColor(255, 255, 255);
        ofRect(0.0f, 0.0f, static_cast<float>(updates), 2.0f);
        if (!save.empty()) ofSaveFrame(save);
        if (std::getenv("STILLS_EXIT") != nullptr) std::exit(0);
    }

private:
    int updates = 0;
    std::string save;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 160, 120, OF_WINDOW);
    ofRunApp(new stateApp());
    return 0;
}
