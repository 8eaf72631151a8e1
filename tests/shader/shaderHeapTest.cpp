// A frame with shaders, buffers and blend modes allocates nothing in the
// runtime: after a first frame, a frame that draws through a shader loaded
// from watched files (as live), sets uniforms of every kind (a long name
// among them) and textures, nests two buffers and draws them in the blend
// modes, and draws lines under 1,500 transforms, makes no heap call. The
// heap entry points are wrapped in this binary alone
// (tests/support/heapWraps.cpp).
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/ofBlendMode.h"
#include "graphics/ofFbo.h"
#include "graphics/ofFlush.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofImage.h"
#include "graphics/ofMatrix4x4.h"
#include "graphics/ofShader.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "tests/support/heapWraps.h"
#include "tests/support/tempDir.h"

namespace {

bool counting = false;
long heapCalls = 0;

}  // namespace

void onHeapCall() {
    if (counting) heapCalls++;
}

namespace {

const char* const kVert =
    "#version 330\nin vec4 position;\nin vec2 texcoord;\nuniform mat4 modelViewProjectionMatrix;\n"
    "out vec2 uv;\nvoid main() { uv = texcoord; gl_Position = modelViewProjectionMatrix * position; }\n";
const char* const kFrag =
    "#version 330\nin vec2 uv;\nuniform float aRatherLongUniformName;\nuniform vec2 b;\nuniform vec3 c;\n"
    "uniform vec4 d;\nuniform int e;\nuniform mat4 f;\nuniform sampler2D image;\nuniform sampler2D buffer;\n"
    "out vec4 o;\nvoid main() { o = (f * d) * aRatherLongUniformName + vec4(b, c.x, float(e)) * 0.01"
    " + texture(image, uv) * 0.5 + texture(buffer, uv) * 0.5; }\n";

void frame(ofShader& shader, ofImage& image, ofFbo& outer, ofFbo& inner, const ofMatrix4x4& m) {
    outer.begin();
    ofSetColor(200, 100, 50);
    ofRect(0, 0, 32, 32);
    inner.begin();
    ofCircle(8, 8, 6);
    inner.end();
    inner.draw(4, 4);
    outer.end();

    shader.begin();
    shader.setUniform1f("aRatherLongUniformName", 0.5f);
    shader.setUniform2f("b", 0.1f, 0.2f);
    shader.setUniform3f("c", 0.1f, 0.2f, 0.3f);
    shader.setUniform4f("d", 0.1f, 0.2f, 0.3f, 0.4f);
    shader.setUniform1i("e", 3);
    shader.setUniformMatrix4f("f", m);
    shader.setUniformTexture("image", image, 1);
    shader.setUniformTexture("buffer", outer, 2);
    for (int i = 0; i < 200; i++) {
        ofRect(static_cast<float>(i * 5 % 1000), 100, 4, 4);
        ofCircle(static_cast<float>(i * 5 % 1000), 200, 3);
    }
    image.draw(10, 300);
    shader.end();

    const ofBlendMode modes[] = {OF_BLENDMODE_ALPHA, OF_BLENDMODE_ADD, OF_BLENDMODE_MULTIPLY, OF_BLENDMODE_SCREEN,
                                 OF_BLENDMODE_SUBTRACT};
    for (const ofBlendMode mode : modes) {
        ofEnableBlendMode(mode);
        outer.draw(400, 400);
    }
    ofDisableBlendMode();
    // Transforms inside one batch, more matrices than one draw takes.
    for (int i = 0; i < 1500; i++) {
        ofPushMatrix();
        ofTranslate(static_cast<float>(i % 40) * 20.0f, static_cast<float>(i) / 40.0f * 15.0f);
        ofRotate(static_cast<float>(i));
        ofLine(0, 0, 10, 0);
        ofPopMatrix();
    }
    ofFlush();
}

}  // namespace

TEST(ShaderHeap, AFrameAllocatesNothingInTheRuntime) {
    ofSetupScreen();
    // A folder of its own: the GL and GLSL binaries of this test run at once.
    TempDir dir;
    const std::string vertPath = dir.file("heap.vert");
    const std::string fragPath = dir.file("heap.frag");
    std::ofstream(vertPath) << kVert;
    std::ofstream(fragPath) << kFrag;
    ofShader shader;
    ASSERT_TRUE(shader.load(vertPath, fragPath));
    ofShaderSetWatching(true);
    std::vector<unsigned char> px(std::size_t{16} * 16 * 4, 200);
    ofImage image;
    image.setFromPixels(px.data(), 16, 16);
    ofFbo outer;
    ofFbo inner;
    ASSERT_TRUE(outer.allocate(32, 32));
    ASSERT_TRUE(inner.allocate(16, 16));
    ofMatrix4x4 m;

    frame(shader, image, outer, inner, m);  // uploads what is reused
    counting = true;
    frame(shader, image, outer, inner, m);
    counting = false;
    const long inFrame = heapCalls;
    EXPECT_EQ(inFrame, 0);
    // The wrapping works: an allocation here is seen.
    counting = true;
    std::vector<int>* probe = new std::vector<int>(4);
    counting = false;
    delete probe;
    EXPECT_GT(heapCalls, inFrame);
    ofShaderSetWatching(false);
}
