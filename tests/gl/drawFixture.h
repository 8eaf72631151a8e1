// A fixture for pixel tests of the drawing calls in the real GL window: a
// black 1024x768 frame projected to pixels, white filled unsmoothed drawing,
// no blending, and the frame read back top row first.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "app/ofAppGlutWindowState.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofReadPixels.h"

struct Rgba {
    int r, g, b, a;
};

// The window-pixel box that the lit pixels of a frame cover; empty when
// nothing is lit (count 0).
struct LitBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    long count = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class DrawTest : public testing::Test {
protected:
    static constexpr int kW = 1024;
    static constexpr int kH = 768;

    void SetUp() override {
        windowW = kW;
        windowH = kH;
        glViewport(0, 0, kW, kH);
        ofSetupScreen();
        clearTo(0, 0, 0);
        ofFill();
        ofDisableSmoothing();
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
    }
    void TearDown() override {
        ofFill();
        ofDisableSmoothing();
        ofDisableAlphaBlending();
        ofSetColor(255, 255, 255);
        currentStyle.windingMode = GLU_TESS_WINDING_ODD;
    }

    // GL of the test's own: shapes held back by the renderer are drawn first.
    static void clearTo(int r, int g, int b) {
        ofFlush();
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Reads the whole frame; pixel() and lit() look at the last read.
    void readFrame() {
        frame.resize(static_cast<size_t>(kW) * kH * 4);
        ofReadPixelsTopDown(0, 0, kW, kH, frame.data());
    }
    Rgba pixel(int x, int y) const {
        const unsigned char* p = &frame[(static_cast<size_t>(y) * kW + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Lit: any colour channel away from the black background.
    bool lit(int x, int y) const {
        const Rgba p = pixel(x, y);
        return p.r != 0 || p.g != 0 || p.b != 0;
    }
    LitBox litBox(int x0 = 0, int y0 = 0, int x1 = kW, int y1 = kH) const {
        LitBox box;
        for (int y = y0; y < y1; y++) {
            for (int x = x0; x < x1; x++) {
                if (!lit(x, y)) continue;
                box.count++;
                if (x < box.left) box.left = x;
                if (x > box.right) box.right = x;
                if (y < box.top) box.top = y;
                if (y > box.bottom) box.bottom = y;
            }
        }
        return box;
    }

    std::vector<unsigned char> frame;
};
