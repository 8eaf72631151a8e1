// A sketch that draws every primitive of the drawing vocabulary, for the
// renderer comparison: circles and ellipses filled and outlined, rects,
// triangles, lines and points of several widths (centres on pixel edges and
// centres too), polygons under each winding rule, images at their own size
// and turned, bitmap text under a transform, outline-font text, blending and
// smoothing, a deep matrix stack. Built as a -render program.
#include <cmath>
#include <cstddef>
#include <vector>

#include "rings.h"

namespace {

class VocabularyApp : public ofBaseApp {
public:
    void setup() override {
        ofBackground(30, 20, 40);
        std::vector<unsigned char> px(static_cast<std::size_t>(32) * 32 * 4);
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 32; x++) {
                unsigned char* p = &px[static_cast<std::size_t>(y * 32 + x) * 4];
                p[0] = static_cast<unsigned char>(x * 8);
                p[1] = static_cast<unsigned char>(y * 8);
                p[2] = static_cast<unsigned char>(((x ^ y) & 4) != 0 ? 255 : 40);
                p[3] = static_cast<unsigned char>(128 + x * 4);
            }
        }
        tile.setFromPixels(px.data(), 32, 32);
        fontLoaded = font.loadFont(RINGS_TEST_FONT, 18);
    }

    void draw() override {
        const float t = ofGetElapsedTimef();
        // Shapes, filled and outlined, with and without smoothing.
        for (int pass = 0; pass < 2; pass++) {
            pass == 0 ? ofFill() : ofNoFill();
            if (pass == 1) ofEnableSmoothing();
            const float y = 40.0f + 70.0f * pass;
            ofSetColor(220, 80 + 60 * pass, 60);
            ofCircle(40.0f + 3.0f * std::sin(t), y, 25.0f);
            ofSetColor(ofColor(90.0f, 200.0f, 120.0f, 255.0f));
            ofEllipse(110.0f, y, 60.0f + 10.0f * std::cos(t), 30.0f);
            ofSetColor(60, 120, 230);
            ofRect(150.5f, y - 20.0f, 50.0f, 37.25f);
            ofTriangle(220.0f, y + 20.0f, 250.0f + t, y - 25.0f, 280.0f, y + 18.5f);
            ofDisableSmoothing();
        }
        ofFill();
        // Lines and points of widths 1 to 6, at whole, half and other places.
        for (int w = 1; w <= 6; w++) {
            ofSetLineWidth(static_cast<float>(w));
            const float y = 180.0f + 14.0f * w;
            ofSetColor(250, 250, 200);
            ofLine(20.0f, y, 200.0f, y + 0.5f * w + 0.1f * t);
            for (int k = 0; k < 8; k++) {
                ofSetColor(200, 120 + 15 * k, 250);
                ofDrawPoint(220.0f + 16.0f * k + 0.5f * static_cast<float>(k % 3),
                            y + 0.25f * static_cast<float>(k % 4));
            }
        }
        ofSetLineWidth(2.5f);
        ofDrawPoint(380.0f, 200.0f);
        ofSetLineWidth(1.0f);

        // Polygons: a crossing star and a holed square under every rule.
        const int rules[] = {OF_POLY_WINDING_ODD, OF_POLY_WINDING_NONZERO, OF_POLY_WINDING_POSITIVE,
                             OF_POLY_WINDING_NEGATIVE, OF_POLY_WINDING_ABS_GEQ_TWO};
        for (int r = 0; r < 5; r++) {
            currentStyle.windingMode = rules[r];
            const float cx = 50.0f + 90.0f * r;
            ofSetColor(240, 180 - 30 * r, 40 + 40 * r);
            ofBeginShape();
            for (int k = 0; k < 5; k++) {
                const float a = static_cast<float>(k) * 4.0f * PI / 5.0f + 0.1f * t;
                ofVertex(cx + 35.0f * std::cos(a), 320.0f + 35.0f * std::sin(a));
            }
            ofEndShape(true);
            ofBeginShape();
            ofVertex(cx - 35.0f, 380.0f);
            ofVertex(cx + 35.0f, 380.0f);
            ofVertex(cx + 35.0f, 440.0f);
            ofVertex(cx - 35.0f, 440.0f);
            ofVertex(cx - 35.0f, 380.0f);
            ofVertex(cx - 15.0f, 400.0f);
            ofVertex(cx - 15.0f, 420.0f);
            ofVertex(cx + 15.0f, 420.0f);
            ofVertex(cx + 15.0f, 400.0f);
            ofVertex(cx - 15.0f, 400.0f);
            ofEndShape(true);
        }
        currentStyle.windingMode = OF_POLY_WINDING_ODD;

        // Images: at their own size (nearest texels), scaled, turned, blended.
        ofSetColor(255, 255, 255);
        tile.draw(480.0f, 20.0f);
        ofEnableAlphaBlending();
        tile.draw(520.0f, 20.0f, 80.0f, 50.0f);
        ofPushMatrix();
        ofTranslate(660.0f, 60.0f);
        ofRotate(20.0f * t + 10.0f);
        ofSetColor(255, 200, 160, 200);
        tile.draw(-16.0f, -16.0f);
        ofPopMatrix();

        // Bitmap text, plain and under a transform; outline text, blended.
        ofSetColor(255, 255, 120);
        ofDrawBitmapString("bitmap text\nsecond line", 480.0f, 130.0f);
        ofPushMatrix();
        ofTranslate(480.0f, 180.0f);
        ofScale(1.5f, 1.5f, 1.0f);
        ofRotate(5.0f);
        ofSetColor(120, 255, 200, 160);
        ofDrawBitmapString("turned", 0.0f, 0.0f);
        ofPopMatrix();
        if (fontLoaded) {
            ofSetColor(255, 140, 90, 230);
            font.drawString("outline font", 480.0f, 250.0f + 2.0f * t);
        }
        // Translucent shapes over what is there.
        ofSetColor(40, 200, 255, 110);
        ofRect(440.0f, 280.0f, 200.0f, 120.0f);
        ofCircle(600.0f, 400.0f, 60.0f);
        ofDisableAlphaBlending();

        // The matrix stack at its full depth, a shape drawn at the bottom.
        for (int i = 0; i < 33; i++) {
            ofPushMatrix();
            ofTranslate(1.5f, 0.75f);
            ofRotate(0.5f);
        }
        ofSetColor(255, 90, 200);
        ofRect(680.0f, 300.0f, 40.0f, 40.0f);
        for (int i = 0; i < 33; i++) ofPopMatrix();
    }

private:
    ofImage tile;
    ofTrueTypeFont font;
    bool fontLoaded = false;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 800, 480, OF_WINDOW);
    ofRunApp(new VocabularyApp());
    return 0;
}
