// A sketch of points at widths in quarter pixels from 0.75 to 8, each at a
// whole, a half and a quarter place, for the renderer comparison of point
// sizes that are not whole (and, at a scale, become other sizes). Built as a
// -render program.
#include "rings.h"

namespace {

class PointWidthsApp : public ofBaseApp {
public:
    void setup() override { ofBackground(0, 0, 0); }

    void draw() override {
        ofSetColor(255, 255, 255);
        for (int q = 3; q <= 32; q++) {
            ofSetLineWidth(0.25f * static_cast<float>(q));
            const float y = 12.0f * static_cast<float>(q - 2);
            ofDrawPoint(20.0f, y);
            ofDrawPoint(40.5f, y + 0.5f);
            ofDrawPoint(60.25f, y + 0.75f);
        }
    }
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 80, 400, OF_WINDOW);
    ofRunApp(new PointWidthsApp());
    return 0;
}
