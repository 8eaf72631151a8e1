// Drawing through the batch allocates nothing: after a first frame that sizes
// the reused storage, a frame of rects, triangles, ellipses, lines, outlines,
// filled and outlined polygons, images, text, transforms and a read-back
// makes no heap call in the runtime. malloc, calloc, realloc and operator new
// are wrapped at link time in this binary only, so the libraries' own
// allocations (Mesa's, GLU's) are not counted.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofPolygon.h"
#include "graphics/ofReadPixels.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"

#include "tests/support/heapWraps.h"

namespace {

bool counting = false;
long heapCalls = 0;

void count() {
    if (counting) heapCalls++;
}

}  // namespace

void onHeapCall() {
    count();
}

namespace {

void frame(ofImage& image, const std::string& text, unsigned char* readBack) {
    ofEnableAlphaBlending();
    for (int i = 0; i < 2000; i++) {
        const float x = static_cast<float>((i * 37) % 1000);
        const float y = static_cast<float>((i * 53) % 740);
        ofSetColor(i % 256, 255 - i % 256, 128, 200);
        ofRect(x, y, 8, 8);
        ofTriangle(x, y, x + 5, y, x, y + 5);
        ofEllipse(x, y, 9, 5);
        ofLine(x, y, x + 9, y + 3);
        image.draw(x, y);
        image.draw(x + 0.5f, y, 20, 10);
        ofDrawBitmapString(text, x, y);
    }
    ofNoFill();
    ofRect(10, 10, 50, 50);
    ofFill();
    for (int filled = 0; filled < 2; filled++) {
        if (filled == 0) ofNoFill();
        ofBeginShape();
        ofVertex(100, 100);
        ofVertex(200, 120);
        ofVertex(120, 220);
        ofVertex(180, 90);
        ofEndShape(true);
        ofFill();
    }
    ofPushMatrix();
    ofTranslate(300, 200);
    ofRotate(20);
    ofRect(0, 0, 40, 40);
    ofPopMatrix();
    ofReadPixelsTopDown(0, 0, 16, 16, readBack);
    ofDisableAlphaBlending();
    ofFlush();
}

}  // namespace

TEST(BatchHeap, AFrameAllocatesNothingInTheRuntime) {
    ofSetupScreen();
    std::vector<unsigned char> px(std::size_t{16} * 16 * 4, 200);
    ofImage image;
    image.setFromPixels(px.data(), 16, 16);
    const std::string text = "batched text, longer than a short string";
    unsigned char readBack[16 * 16 * 4];
    frame(image, text, readBack);  // sizes what is reused
    counting = true;
    frame(image, text, readBack);
    counting = false;
    const long inFrame = heapCalls;
    EXPECT_EQ(inFrame, 0);
    // The wrapping works: an allocation here is seen.
    counting = true;
    std::vector<int>* probe = new std::vector<int>(4);
    counting = false;
    delete probe;
    EXPECT_GT(heapCalls, inFrame);
}
