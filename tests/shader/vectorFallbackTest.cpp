// Vector files of frames with shaders and buffers, recorded over the window's
// real renderer: what cannot be shapes goes in as images of the pixels, said once
// a frame on stderr; drawing inside a buffer stays out of the record.
#include <gtest/gtest.h>

#include <string>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFbo.h"
#include "graphics/ofShader.h"
#include "graphics/ofShapes.h"
#include "tests/gl/drawFixture.h"
#include "vector/ofVectorRenderer.h"

namespace {

using VectorFallback = DrawTest;

const char* const kVert =
    "#version 330\nin vec4 position;\nuniform mat4 modelViewProjectionMatrix;\n"
    "void main() { gl_Position = modelViewProjectionMatrix * position; }\n";
const char* const kFrag = "#version 330\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n";

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

TEST_F(VectorFallback, ShaderOutputAndBufferPixelsBecomeImages) {
    ofFbo buffer;
    ASSERT_TRUE(buffer.allocate(16, 8));
    ofShader shader;
    ASSERT_TRUE(shader.setupShaderFromSource(kVert, kFrag));

    ofBaseRenderer& window = ofGetCurrentRenderer();
    ofVectorRenderer recorder(&window);
    ofSetCurrentRenderer(&recorder);
    testing::internal::CaptureStderr();
    recorder.viewport(kW, kH);
    recorder.setupScreen(kW, kH);
    ofSetColor(255, 0, 0);
    ofRect(500, 500, 10, 10);  // a shape, then covered by the shader's frame image
    buffer.begin();
    ofSetColor(0, 0, 255);
    ofRect(0, 0, 16, 8);  // into the buffer: not the frame's
    buffer.end();
    ASSERT_EQ(recorder.frame().shapes.size(), 1u);

    for (int i = 0; i < 2; i++) {
        shader.begin();
        ofRect(100, 100, 20, 20);
        shader.end();
    }
    ASSERT_EQ(recorder.frame().shapes.size(), 1u);
    const ofVectorShape& frameImage = recorder.frame().shapes[0];
    EXPECT_EQ(frameImage.kind, OF_VECTOR_IMAGE);
    EXPECT_EQ(frameImage.width, kW);
    EXPECT_EQ(frameImage.height, kH);
    const unsigned char* green =
        &recorder.frame().images[static_cast<size_t>(frameImage.image)].rgba[(size_t{110} * kW + 110) * 4];
    EXPECT_EQ(green[1], 255);
    const unsigned char* red =
        &recorder.frame().images[static_cast<size_t>(frameImage.image)].rgba[(size_t{505} * kW + 505) * 4];
    EXPECT_EQ(red[0], 255);

    ofSetColor(255, 255, 255);
    buffer.draw(300, 200, 32, 16);
    buffer.draw(400, 200);
    ASSERT_EQ(recorder.frame().shapes.size(), 3u);
    const ofVectorShape& bufferImage = recorder.frame().shapes[1];
    EXPECT_EQ(bufferImage.kind, OF_VECTOR_IMAGE);
    EXPECT_EQ(bufferImage.width, 16);
    EXPECT_EQ(bufferImage.height, 8);
    EXPECT_EQ(recorder.frame().images[static_cast<size_t>(bufferImage.image)].rgba[2], 255);  // the buffer's blue
    EXPECT_NEAR(bufferImage.matrix[0], 2.0f, 1e-4);
    EXPECT_NEAR(bufferImage.matrix[4], 300.0f, 1e-3);
    EXPECT_NEAR(bufferImage.matrix[5], 200.0f, 1e-3);

    recorder.viewport(kW, kH);  // the next frame says it again
    shader.begin();
    ofRect(100, 100, 20, 20);
    shader.end();
    ofSetCurrentRenderer(&window);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(err, "vector file: a shader's output goes in as an image of the 1024x768 frame\n"), 2u) << err;
    EXPECT_EQ(count(err, "vector file: an offscreen buffer goes in as an image of its 16x8 pixels\n"), 1u) << err;
    EXPECT_EQ(count(err, "\n"), 3u) << err;
}

// A still kept as shapes alone: the GL draws nothing of the frame but what
// goes into buffers, and whatever needed the frame's pixels is told, so that
// the frame can be drawn again through.
TEST_F(VectorFallback, WithoutDrawingThroughOnlyBuffersAreDrawnAndNeedsForPixelsAreTold) {
    ofFbo buffer;
    ASSERT_TRUE(buffer.allocate(16, 8));
    ofShader shader;
    ASSERT_TRUE(shader.setupShaderFromSource(kVert, kFrag));

    ofBaseRenderer& window = ofGetCurrentRenderer();
    ofVectorRenderer recorder(&window);
    recorder.setDrawThrough(false);
    ofSetCurrentRenderer(&recorder);
    testing::internal::CaptureStderr();
    recorder.viewport(kW, kH);
    recorder.setupScreen(kW, kH);
    ofSetColor(255, 0, 0);
    ofRect(500, 500, 10, 10);
    ofCircle(200, 200, 10);
    ofDrawBitmapString("x", 50, 50);
    buffer.begin();
    ofSetColor(0, 0, 255);
    ofRect(0, 0, 16, 8);
    buffer.end();
    ofSetColor(255, 255, 255);
    buffer.draw(300, 200, 32, 16);  // alpha (here: none): the buffer's own pixels are enough
    ofFlush();
    EXPECT_FALSE(recorder.missedPixels());
    ASSERT_EQ(recorder.frame().shapes.size(), 4u);
    const ofVectorShape& bufferImage = recorder.frame().shapes[3];
    ASSERT_EQ(bufferImage.kind, OF_VECTOR_IMAGE);
    EXPECT_EQ(recorder.frame().images[static_cast<size_t>(bufferImage.image)].rgba[2], 255);  // drawn into by GL

    ofSetCurrentRenderer(&window);
    readFrame();
    EXPECT_EQ(litBox().count, 0) << "the frame was drawn in GL";
    ofSetCurrentRenderer(&recorder);

    shader.begin();
    ofRect(100, 100, 20, 20);
    shader.end();
    EXPECT_TRUE(recorder.missedPixels());
    recorder.viewport(kW, kH);  // a new frame starts with nothing missed
    EXPECT_FALSE(recorder.missedPixels());
    readFrame();  // the sketch reads the frame back
    EXPECT_TRUE(recorder.missedPixels());

    recorder.viewport(kW, kH);
    recorder.setDrawThrough(true);  // drawn again, through
    ofSetColor(255, 0, 0);
    ofRect(500, 500, 10, 10);
    shader.begin();
    ofRect(100, 100, 20, 20);
    shader.end();
    EXPECT_FALSE(recorder.missedPixels());
    ASSERT_EQ(recorder.frame().shapes.size(), 1u);
    const ofVectorShape& frameImage = recorder.frame().shapes[0];
    const unsigned char* red =
        &recorder.frame().images[static_cast<size_t>(frameImage.image)].rgba[(size_t{505} * kW + 505) * 4];
    EXPECT_EQ(red[0], 255);
    ofSetCurrentRenderer(&window);
    const std::string err = testing::internal::GetCapturedStderr();
    // Said once, by the frame that had the pixels.
    EXPECT_EQ(count(err, "vector file: a shader's output goes in as an image of the 1024x768 frame\n"), 1u) << err;
}
