// The rectangle mode, rounded rectangles, arcs, bitmap text measurement and
// the wheel allocate nothing: after a first pass that sizes what is reused,
// a frame of them (filled and outlined, in both modes, a centred image) and
// a burst of wheel notches make no heap call in the runtime. The heap entry
// points are wrapped at link time in this binary only.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "graphics/ofArc.h"
#include "graphics/ofBitmapFont.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofRectMode.h"
#include "graphics/ofRoundedRect.h"
#include "graphics/ofShapes.h"
#include "tests/support/heapWraps.h"

namespace {
bool counting = false;
long heapCalls = 0;
}  // namespace

void onHeapCall() {
    if (counting) heapCalls++;
}

namespace {

float inkWidths = 0.0f;  // kept, so the measurement is not optimised away

void frame(ofImage& image, const std::string& text) {
    ofSetCircleResolution(1024);  // the largest arcs and corners
    for (int i = 0; i < 200; i++) {
        const float x = static_cast<float>((i * 37) % 900);
        const float y = static_cast<float>((i * 53) % 700);
        ofSetRectMode(i % 2 == 0 ? OF_RECTMODE_CENTER : OF_RECTMODE_CORNER);
        if (i % 3 == 0) ofNoFill();
        ofRect(x, y, 30, 20);
        ofDrawRectRounded(x, y, 60, 40, 12);
        ofDrawArc(x, y, 40, 30, static_cast<float>(i), static_cast<float>(i * 7));
        image.draw(x, y);
        ofFill();
        inkWidths += ofBitmapStringBoundingBox(text, x, y).width;
    }
    ofSetRectMode(OF_RECTMODE_CORNER);
    for (int button = 3; button <= 6; button++) {
        ofAppGlutWindow::mouse_cb(button, GLUT_DOWN, 10, 20);
        ofAppGlutWindow::mouse_cb(button, GLUT_UP, 10, 20);
    }
    ofFlush();
}

}  // namespace

TEST(HabitsHeap, AFrameOfTheNewCallsAllocatesNothing) {
    ofSetupScreen();
    nFrameCount = 1;  // past the first frame: the wheel reaches the callbacks
    std::vector<unsigned char> px(std::size_t{16} * 16 * 4, 200);
    ofImage image;
    image.setFromPixels(px.data(), 16, 16);
    const std::string text = "measured text, longer than a short string\nand a second line";
    frame(image, text);
    counting = true;
    frame(image, text);
    counting = false;
    const long inFrame = heapCalls;
    EXPECT_EQ(inFrame, 0);
    EXPECT_GT(inkWidths, 0.0f);
    // The wrapping works: an allocation here is seen.
    counting = true;
    std::vector<int>* probe = new std::vector<int>(4);
    counting = false;
    delete probe;
    EXPECT_GT(heapCalls, inFrame);
}
