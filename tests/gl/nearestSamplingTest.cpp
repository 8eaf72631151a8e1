// When nearest sampling can stand in for ofImage's linear sampling: an image
// drawn at its own size on whole pixels gives the same pixels both ways,
// through the sketch's real projection; at a fraction of a pixel, scaled or
// rotated it does not. The nearest quad is this file's own GL code, drawn as
// ofImage draws.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofTransform.h"
#include "tests/gl/drawFixture.h"

namespace {

using NearestSampling = DrawTest;

// Neighbouring texels differ in every channel, alpha too, so any blend of
// two of them shows.
std::vector<unsigned char> checkerPattern(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool odd = ((x + y) & 1) != 0;
            p[0] = static_cast<unsigned char>(odd ? 250 - x * 3 : x * 5);
            p[1] = static_cast<unsigned char>(odd ? y * 7 : 255 - y * 2);
            p[2] = static_cast<unsigned char>(odd ? 40 : 200);
            p[3] = static_cast<unsigned char>(odd ? 255 : 90 + x + y);
        }
    }
    return px;
}

// The same pattern in a texture of its own that samples nearest.
GLuint nearestTexture(const std::vector<unsigned char>& rgba, int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The quad ofImage::draw draws, from the nearest texture.
void drawNearest(GLuint texture, float x, float y, float w, float h) {
    const float corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    const float texCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

TEST_F(NearestSampling, SameAsLinearOnlyAtOwnSizeOnWholePixels) {
    struct Case {
        const char* name;
        int imageW, imageH;
        float x, y, scale;
        bool blend;
        bool same;  // linear and nearest give the same pixels
        void (*transform)();
    };
    const auto none = [] {};
    const Case cases[] = {
        {"own size, whole pixels", 32, 32, 100, 100, 1, false, true, none},
        {"own size at the origin", 32, 32, 0, 0, 1, false, true, none},
        {"own size at the far corner", 32, 32, 992, 736, 1, false, true, none},
        {"not square, odd sizes", 37, 21, 513, 211, 1, false, true, none},
        {"blended", 32, 32, 300, 400, 1, true, true, none},
        {"translated by whole pixels", 32, 32, 10, 20, 1, true, true, [] { ofTranslate(400, 300); }},
        {"half a pixel right", 32, 32, 100.5f, 100, 1, false, false, none},
        {"a quarter pixel down", 32, 32, 100, 100.25f, 1, false, false, none},
        {"translated by a fraction", 32, 32, 100, 100, 1, false, false, [] { ofTranslate(0.5f, 0.5f); }},
        {"twice its size", 32, 32, 100, 100, 2, false, false, none},
        {"rotated", 32, 32, 0, 0, 1, false, false,
         [] {
             ofTranslate(500, 400);
             ofRotate(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> pattern = checkerPattern(c.imageW, c.imageH);
        ofImage image;
        image.setFromPixels(pattern.data(), c.imageW, c.imageH);
        const GLuint nearest = nearestTexture(pattern, c.imageW, c.imageH);
        const float w = static_cast<float>(c.imageW) * c.scale;
        const float h = static_cast<float>(c.imageH) * c.scale;
        std::vector<unsigned char> frames[2];
        for (int pass = 0; pass < 2; pass++) {
            clearTo(30, 60, 90);
            if (c.blend) ofEnableAlphaBlending();
            ofPushMatrix();
            c.transform();
            if (pass == 0) {
                image.draw(c.x, c.y, w, h);
            } else {
                drawNearest(nearest, c.x, c.y, w, h);
            }
            ofPopMatrix();
            ofDisableAlphaBlending();
            readFrame();
            frames[pass] = frame;
        }
        glDeleteTextures(1, &nearest);
        long drawn = 0;
        long differing = 0;
        for (size_t i = 0; i < frames[0].size(); i += 4) {
            if (frames[0][i] != 30 || frames[0][i + 1] != 60 || frames[0][i + 2] != 90) drawn++;
            if (frames[0][i] != frames[1][i] || frames[0][i + 1] != frames[1][i + 1] ||
                frames[0][i + 2] != frames[1][i + 2] || frames[0][i + 3] != frames[1][i + 3]) {
                differing++;
            }
        }
        EXPECT_GT(drawn, c.imageW * c.imageH / 2);
        if (c.same) {
            EXPECT_EQ(differing, 0) << "pixels that differ between linear and nearest";
        } else {
            // Most of the image, not a stray edge pixel.
            EXPECT_GT(differing, c.imageW * c.imageH / 4) << "pixels that differ between linear and nearest";
        }
    }
}
