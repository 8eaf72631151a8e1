// A sketch built as a render program that loads the vector writers: with
// RINGS_VECTOR_LOAD=circles:N it draws N small circles, each its own colour;
// with image:N one 128x128 image N times. bench/run_vector.py times it and
// measures its peak memory as PNG, SVG and PDF.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"

namespace {

class loadApp : public ofBaseApp {
public:
    void setup() override {
        const char* load = std::getenv("RINGS_VECTOR_LOAD");
        if (load == nullptr || std::sscanf(load, "%15[a-z]:%d", kind, &count) != 2 || count < 0) {
            std::fprintf(stderr, "vector-load: set RINGS_VECTOR_LOAD to circles:N or image:N\n");
            std::exit(2);
        }
        std::vector<unsigned char> px(std::size_t{128} * 128 * 4);
        for (std::size_t i = 0; i < px.size(); i++) px[i] = static_cast<unsigned char>(i * 7 / 3);
        image.setFromPixels(px.data(), 128, 128);
        ofSetCircleResolution(8);
    }
    void draw() override {
        ofBackground(0, 0, 0);
        if (std::strcmp(kind, "image") == 0) {
            ofSetColor(255, 255, 255);
            for (int i = 0; i < count; i++)
                image.draw(static_cast<float>(i % 80 * 12), static_cast<float>(i / 80 % 60 * 12), 24, 24);
            return;
        }
        // Every circle its own colour: as many layers as circles.
        for (int i = 0; i < count; i++) {
            ofSetColor(i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff);
            ofCircle(static_cast<float>(i % 1000), static_cast<float>(i / 1000 % 750), 2.0f);
        }
    }

private:
    char kind[16] = {};
    int count = 0;
    ofImage image;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 1000, 750, OF_WINDOW);
    ofRunApp(new loadApp());
    return 0;
}
