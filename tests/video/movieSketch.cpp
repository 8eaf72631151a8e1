// A 128x16 sketch that plays the movie named by $MOVIE from setup and draws
// it at its own size each frame; with $CAMERA set, setup opens a camera
// (the test pattern when RINGS_TEST_CAMERA is set too). Built as a render
// program. Reads only those files.
#include <cstdlib>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "graphics/ofGraphics.h"
#include "video/ofVideoGrabber.h"
#include "video/ofVideoPlayer.h"

namespace {

class movieApp : public ofBaseApp {
public:
    void setup() override {
        if (std::getenv("CAMERA") != nullptr) {
            camera.setDeviceID(static_cast<int>(camera.listDevices().size()) - 1);
            camera.initGrabber(128, 16);
        }
        const char* path = std::getenv("MOVIE");
        if (path != nullptr && movie.loadMovie(path)) movie.play();
    }
    void update() override {
        movie.update();
        camera.update();
    }
    void draw() override {
        ofBackground(0, 0, 0);
        ofSetColor(255, 255, 255);
        movie.draw(0, 0);
        camera.draw(0, 0);
    }

private:
    ofVideoPlayer movie;
    ofVideoGrabber camera;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 128, 16, OF_WINDOW);
    ofRunApp(new movieApp());
    return 0;
}
