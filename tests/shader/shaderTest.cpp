// Shaders in the real GL window: each built-in input reaches the program,
// uniforms and textures arrive, and build errors leave one line and the last
// good program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "graphics/ofBitmapFont.h"
#include "graphics/ofFbo.h"
#include "graphics/ofImage.h"
#include "graphics/ofShader.h"
#include "graphics/ofShapes.h"
#include "graphics/ofTransform.h"
#include "graphics/ofTrueTypeFont.h"
#include "tests/gl/drawFixture.h"

namespace {

// What the log printed (to stdout) since CaptureStdout.
std::string loggedLines() {
    // Reading the capture also ends it, so each call needs a CaptureStdout() of its own before it.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

using Shaders = DrawTest;

// Passes the built-in vertex inputs on unchanged, so that a fragment expression can show one of
// them as a colour. The names and types of the outs must agree with the ins that fragment()
// declares, or the program does not link.
const char* const kVert = R"(#version 330
in vec4 position;
in vec4 color;
in vec2 texcoord;
in vec3 normal;
uniform mat4 modelViewProjectionMatrix;
out vec4 vColor;
out vec2 vTexcoord;
out vec3 vNormal;
void main() {
    vColor = color;
    vTexcoord = texcoord;
    vNormal = normal;
    gl_Position = modelViewProjectionMatrix * position;
}
)";

// A fragment shader writing `expr` (a vec4) with the vertex shader's outputs
// in scope.
std::string fragment(const std::string& uniforms, const std::string& expr) {
    // The #version line has to come first in GLSL, so the uniforms go after it, at global scope.
    // The expression lands inside one assignment and must be a single expression, which is why the
    // tests choose between values with ?: and not with if.
    return "#version 330\nin vec4 vColor;\nin vec2 vTexcoord;\nin vec3 vNormal;\n" + uniforms +
           "\nout vec4 fragColor;\nvoid main() { fragColor = " + expr + "; }\n";
}

// A file of this process's own in the temporary folder: the binaries for
// both renderers run side by side.
std::string tempPath(const std::string& name) {
    // The process id keeps the names apart: process 123 asking for "live.frag" gets
    // "123-live.frag", and another process running the same test gets a different file.
    return testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// Alpha is not compared, so the expected colours carry a 0 there whatever the shader writes. The
// tolerance of 1 absorbs rounding: 0.5 * 255 is 127.5, which may be stored as 127 or 128.
void expectNear(const Rgba& p, const Rgba& want, const std::string& what) {
    EXPECT_NEAR(p.r, want.r, 1) << what;
    EXPECT_NEAR(p.g, want.g, 1) << what;
    EXPECT_NEAR(p.b, want.b, 1) << what;
}

}  // namespace

// The fixed-function picture serves as the reference, so no pixel positions are written down here.
// The turned rect makes the matrix carry a translation and a rotation as well as the projection.
TEST_F(Shaders, PositionThroughTheMatrixCoversWhatFixedFunctionCovers) {
    // The same rect and circle, without and with a shader: the same pixels.
    auto drawShapes = [] {
        ofRect(100, 120, 50, 30);
        ofCircle(400, 300, 40);
        ofPushMatrix();
        ofTranslate(600, 200, 0);
        ofRotate(30);
        ofRect(0, 0, 80, 20);
        ofPopMatrix();
    };
    drawShapes();
    readFrame();
    // A copy, because the second readFrame() replaces the contents of frame.
    const std::vector<unsigned char> plain = frame;

    clearTo(0, 0, 0);
    ofShader shader;
    ASSERT_TRUE(shader.setupShaderFromSource(kVert, fragment("", "vec4(1.0)")));
    shader.begin();
    drawShapes();
    shader.end();
    readFrame();
    long differ = 0;
    // Steps over four bytes a pixel and compares the red byte alone. The program writes 1.0, so
    // the plain shapes must have the same full red for the frames to agree.
    for (size_t i = 0; i < frame.size(); i += 4) differ += frame[i] != plain[i];
    EXPECT_EQ(differ, 0);
    // Two blank frames would also differ nowhere. The shapes cover roughly 1500 + 5000 + 1600
    // pixels, so 3000 is passed only if they were really drawn.
    EXPECT_GT(litBox().count, 3000);
}

TEST_F(Shaders, BuiltInInputsReachTheProgram) {
    ofImage image;
    // The pixel values do not matter to the cases that draw this image: they show its texture
    // coordinates and never sample it.
    std::vector<unsigned char> white(size_t{64} * 64 * 4, 255);
    image.setFromPixels(white.data(), 64, 64);
    // What is drawn: a rect (batched, a colour per vertex), a circle (its
    // own draw, the colour fed once), the image at 100..163, or a rect turned
    // 90 degrees and stretched twice along x.
    enum Shape {
        RECT,
        CIRCLE,
        IMAGE,
        TURNED
    };
    struct Case {
        const char* what;
        std::string uniforms;
        std::string expr;
        Shape shape;
        int x, y;  // a pixel inside the shape
        Rgba want;
    };
    // Expected bytes are the expression times 255. The circle's normal (0, 0, 1) becomes (0.5,
    // 0.5, 1), so 128, 128, 255. Texcoords are taken at pixel centres: 0.5 / 64 * 255 is about 2
    // at the image's first pixel and 63.5 / 64 * 255 about 253 at its last. For normalMatrix, -0.5
    // becomes 0.25, so green is 64, while the -1 or -2 of a wrong matrix would be clamped to 0.
    const Case cases[] = {
        {"color attribute", "", "vColor", RECT, 120, 120, {255, 128, 0, 0}},
        {"color attribute, circle", "", "vColor", CIRCLE, 120, 120, {255, 128, 0, 0}},
        {"globalColor", "uniform vec4 globalColor;", "globalColor", RECT, 120, 120, {255, 128, 0, 0}},
        {"normal", "", "vec4(vNormal * 0.5 + 0.5, 1.0)", CIRCLE, 120, 120, {128, 128, 255, 0}},
        {"texcoord top-left", "", "vec4(vTexcoord, 0.0, 1.0)", IMAGE, 100, 100, {2, 2, 0, 0}},
        {"texcoord bottom-right", "", "vec4(vTexcoord, 0.0, 1.0)", IMAGE, 163, 163, {253, 253, 0, 0}},
        // The model-view's 3x3 is M = [0 -1 0; -2 0 0; 0 0 1] (the screen's y
        // flip, the turn, the stretch): its inverse transpose takes (1, 0, 0)
        // to (0, -0.5, 0); M itself or its inverse would give (0, -1 or -2, 0).
        {"normalMatrix",
         "uniform mat3 normalMatrix;",
         "vec4(normalMatrix * vec3(1, 0, 0) * 0.5 + 0.5, 1.0)",
         TURNED,
         120,
         120,
         {128, 64, 128, 0}},
        {"projection and model-view",
         "uniform mat4 projectionMatrix; uniform mat4 modelViewMatrix;",
         "vec4(projectionMatrix[1][1] > 0.0 ? 1.0 : 0.0, modelViewMatrix[1][1] < 0.0 ? 1.0 : 0.0, 0.0, 1.0)",
         RECT,
         120,
         120,
         {255, 255, 0, 0}},
    };
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        ofShader shader;
        ASSERT_TRUE(shader.setupShaderFromSource(kVert, fragment(c.uniforms, c.expr))) << c.what;
        // Three different channel values, so that swapped channels show up in the colour cases.
        ofSetColor(255, 128, 0);
        shader.begin();
        switch (c.shape) {
            case RECT: ofRect(100, 100, 40, 40); break;
            case CIRCLE: ofCircle(120, 120, 20); break;
            case IMAGE: image.draw(100, 100); break;
            case TURNED:
                // Lands on the same square as RECT. The 20 by 40 rect is stretched to 40 by 40,
                // and the turn sends (x, y) to (-y, x), so from the origin (140, 100) it covers
                // 100 to 140 both ways, with the tested pixel (120, 120) in its middle.
                ofPushMatrix();
                ofTranslate(140, 100, 0);
                ofRotate(90);
                ofScale(2, 1, 1);
                ofRect(0, 0, 20, 40);
                ofPopMatrix();
                break;
        }
        shader.end();
        readFrame();
        expectNear(pixel(c.x, c.y), c.want, c.what);
    }
}

// One program holds a uniform of each kind, and "which" selects the one shown as the colour. All
// of them are set in every pass, so a value that lands in another's place is noticed.
TEST_F(Shaders, UniformsOfEveryKindArrive) {
    const std::string uniforms =
        "uniform int which; uniform float f1; uniform vec2 f2; uniform vec3 f3; uniform vec4 f4; uniform int i1;"
        " uniform mat4 m4;";
    const std::string expr =
        "which == 0 ? vec4(f1, 0, 0, 1) : which == 1 ? vec4(f2, 0, 1) : which == 2 ? vec4(f3, 1) :"
        " which == 3 ? f4 : which == 4 ? vec4(float(i1) / 255.0, 0, 0, 1) : m4 * vec4(1, 0, 0, 1)";
    ofShader shader;
    ASSERT_TRUE(shader.setupShaderFromSource(kVert, fragment(uniforms, expr)));
    ofMatrix4x4 swap;  // (1, 0, 0) to (0, 0.5, 1): column 0 of the matrix
    // The product with (1, 0, 0, 1) is column 0 plus column 3, which is (0, 0.5, 1, 1) and gives
    // 0, 128, 255 in case 5. If the matrix arrived transposed, the result would be (0, 0, 0, 1),
    // plain black.
    const float values[16] = {0, 0.5f, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    swap.load(values);
    struct Case {
        int which;
        Rgba want;
    };
    // 0.25, 0.5 and 0.75 come out as 64, 128 and 191. The integer 77 is divided by 255 in the
    // shader and so returns as exactly 77.
    const Case cases[] = {{0, {64, 0, 0, 0}},     {1, {64, 128, 0, 0}}, {2, {64, 128, 191, 0}},
                          {3, {191, 128, 64, 0}}, {4, {77, 0, 0, 0}},   {5, {0, 128, 255, 0}}};
    for (const Case& c : cases) {
        clearTo(0, 0, 0);
        shader.begin();
        shader.setUniform1i("which", c.which);
        shader.setUniform1f("f1", 0.25f);
        shader.setUniform2f("f2", 0.25f, 0.5f);
        shader.setUniform3f("f3", 0.25f, 0.5f, 0.75f);
        shader.setUniform4f("f4", 0.75f, 0.5f, 0.25f, 1.0f);
        shader.setUniform1i("i1", 77);
        shader.setUniformMatrix4f("m4", swap);
        shader.setUniform1f("notInTheProgram", 1.0f);  // ignored
        ofRect(10, 10, 20, 20);
        shader.end();
        readFrame();
        expectNear(pixel(20, 20), c.want, "case " + std::to_string(c.which));
    }

    // A value set between two shapes holds for the second alone, held back
    // or not.
    clearTo(0, 0, 0);
    shader.begin();
    // The program still holds 5 from the last case above, so the selector must go back to 0 for f1
    // to be shown.
    shader.setUniform1i("which", 0);
    shader.setUniform1f("f1", 0.25f);
    ofRect(10, 10, 20, 20);
    // If the first rect were still waiting to be drawn when this value took effect, it would come
    // out as 191 like the second, and not as 64.
    shader.setUniform1f("f1", 0.75f);
    ofRect(50, 10, 20, 20);
    shader.end();
    readFrame();
    expectNear(pixel(20, 20), {64, 0, 0, 0}, "before the change");
    expectNear(pixel(60, 20), {191, 0, 0, 0}, "after it");
}

// The image and the buffer have clearly different flat colours, so a sampler that reads the wrong
// texture gives the wrong colour. Being flat, they say nothing about which way up a texture
// arrives.
TEST_F(Shaders, ImagesAndBuffersAsTextures) {
    ofImage image;
    std::vector<unsigned char> rgba(size_t{4} * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 10;
        rgba[i + 1] = 200;
        rgba[i + 2] = 30;
        rgba[i + 3] = 255;
    }
    image.setFromPixels(rgba.data(), 4, 4);
    ofFbo buffer;
    ASSERT_TRUE(buffer.allocate(8, 8));
    buffer.begin();
    ofSetColor(250, 20, 120);
    // Fills the whole buffer, so the sample at its centre, where four texels meet, has one colour
    // under any filtering.
    ofRect(0, 0, 8, 8);
    buffer.end();

    ofShader shader;
    ASSERT_TRUE(
        shader.setupShaderFromSource(kVert, fragment("uniform sampler2D a; uniform sampler2D b; uniform int useB;",
                                                     "useB == 1 ? texture(b, vec2(0.5)) : texture(a, vec2(0.5))")));
    for (int useB = 0; useB < 2; useB++) {
        clearTo(0, 0, 0);
        ofSetColor(255, 255, 255);
        shader.begin();
        // Both textures are set in both passes, on units of their own, and only useB changes. The
        // second must therefore not displace the first.
        shader.setUniformTexture("a", image, 1);
        shader.setUniformTexture("b", buffer, 2);
        shader.setUniform1i("useB", useB);
        ofRect(10, 10, 20, 20);
        shader.end();
        readFrame();
        expectNear(pixel(20, 20), useB == 1 ? Rgba{250, 20, 120, 0} : Rgba{10, 200, 30, 0},
                   "sampler " + std::to_string(useB));
    }
}

TEST_F(Shaders, TextGoesThroughTheProgramWithItsTexcoords) {
    // The glyphs' coverage read through texcoord: a program fed no texture
    // coordinates would read one texel for the whole string.
    ofShader shader;
    // A sampler starts on texture unit 0 in GL and the test never sets this one, so the text
    // drawing has to have its glyphs bound there. The coverage goes into alpha, and the colour is
    // a fixed red.
    ASSERT_TRUE(shader.setupShaderFromSource(
        kVert, fragment("uniform sampler2D atlas;", "vec4(1.0, 0.0, 0.0, texture(atlas, vTexcoord).a)")));
    ofTrueTypeFont font;
    ASSERT_TRUE(font.loadFont(RINGS_TEST_FONT, 40));
    for (int outline = 0; outline < 2; outline++) {
        clearTo(0, 0, 0);
        // White would show in green and blue too, so any glyph pixel that did not pass through the
        // program is told apart from the program's red.
        ofSetColor(255, 255, 255);
        shader.begin();
        if (outline == 1) {
            font.drawString("Shaded", 100, 200);
        } else {
            ofDrawBitmapString("Shaded", 100, 200);
        }
        shader.end();
        readFrame();
        const LitBox box = litBox();
        long red = 0;
        for (int y = 0; y < kH; y++) {
            // Counts any strength of red, since partly covered pixels at a glyph's edge are
            // darker, and requires green and blue to be exactly 0.
            for (int x = 0; x < kW; x++) red += pixel(x, y).r > 0 && pixel(x, y).g == 0 && pixel(x, y).b == 0;
        }
        EXPECT_GT(box.count, 40) << "outline " << outline;
        EXPECT_EQ(red, box.count) << "outline " << outline << ": every lit pixel from the program";
        EXPECT_GT(box.width(), 40) << "outline " << outline << ": the whole string";
    }
}

TEST_F(Shaders, BuildErrorsGiveOneLineAndKeepTheLastGoodProgram) {
    const std::string brokenFrag = "#version 330\nout vec4 c;\nvoid main() {\n  c = vec4(1.0) +;\n}\n";
    const std::string brokenVert = "#version 330\nvoid main() { gl_Position = undefinedThing; }\n";
    // Links only if the stages agree: vTexcoord is a vec2 out but a vec3 in.
    const std::string mismatched =
        "#version 330\nin vec3 vTexcoord;\nout vec4 c;\nvoid main() { c = vec4(vTexcoord, 1.0); }\n";
    struct Case {
        std::string vert, frag;
        const char* stage;
        const char* line;  // the driver's line reference
    };
    const Case cases[] = {
        {kVert, brokenFrag, "fragment shader", "0:4("},
        {brokenVert, fragment("", "vec4(1.0)"), "vertex shader", "0:2("},
        {kVert, mismatched, "link", ""},
    };
    // A new shader for each case, so that isLoaded() can only be false if the failed build left no
    // program behind.
    for (const Case& c : cases) {
        ofShader shader;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(shader.setupShaderFromSource(c.vert, c.frag)) << c.stage;
        const std::string err = loggedLines();
        EXPECT_FALSE(shader.isLoaded());
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Sources given as strings have no file name, and the message says "source" for them.
        EXPECT_NE(err.find("source"), std::string::npos) << err;
        EXPECT_NE(err.find(c.stage), std::string::npos) << err;
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
        // The logged line may have text before "ofShader", so the comparison starts there.
        // getError() holds the same message without the line's newline.
        EXPECT_EQ(shader.getError() + "\n", err.substr(err.find("ofShader")));
    }

    // Files: the failing stage's file is named; a failed rebuild keeps the old program.
    const std::string vertPath = tempPath("good.vert");
    const std::string fragPath = tempPath("bad.frag");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load() reads it.
    std::ofstream(vertPath) << kVert;
    std::ofstream(fragPath) << brokenFrag;
    ofShader shader;
    // Gives the shader a working green program first, which the two failing loads below must leave
    // in place.
    ASSERT_TRUE(shader.setupShaderFromSource(kVert, fragment("", "vec4(0.0, 1.0, 0.0, 1.0)")));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(shader.load(vertPath, fragPath));
    const std::string err = loggedLines();
    EXPECT_NE(err.find(fragPath + ": fragment shader: 0:4("), std::string::npos) << err;
    EXPECT_EQ(err.find(vertPath), std::string::npos) << err;
    testing::internal::CaptureStdout();
    // A file that cannot be read fails by another path than one that does not compile, and must
    // spare the old program as well.
    EXPECT_FALSE(shader.load(vertPath, tempPath("missing.frag")));
    EXPECT_NE(loggedLines().find("missing.frag: cannot be read"), std::string::npos);
    EXPECT_TRUE(shader.isLoaded());
    shader.begin();
    ofRect(10, 10, 20, 20);
    shader.end();
    readFrame();
    // isLoaded() alone would not tell which program is in use; the green pixel shows it is still
    // the one built from source.
    expectNear(pixel(20, 20), {0, 255, 0, 0}, "the last good program");
    std::remove(vertPath.c_str());
    std::remove(fragPath.c_str());
}

TEST_F(Shaders, FilesEditedWhileWatchedAreRebuiltAtTheNextBegin) {
    const std::string vertPath = tempPath("live.vert");
    const std::string fragPath = tempPath("live.frag");
    std::ofstream(vertPath) << kVert;
    std::ofstream(fragPath) << fragment("", "vec4(1.0, 0.0, 0.0, 1.0)");
    ofShader shader;
    ASSERT_TRUE(shader.load(vertPath, fragPath));
    ofShaderSetWatching(true);
    // The rebuild happens inside begin(), so each call here both gives the shader the chance to
    // notice an edit and shows which program it then draws with.
    auto drawnColour = [&] {
        clearTo(0, 0, 0);
        shader.begin();
        ofRect(10, 10, 20, 20);
        shader.end();
        readFrame();
        return pixel(20, 20);
    };
    expectNear(drawnColour(), {255, 0, 0, 0}, "first");
    // A new modification time is enough, whatever the clock's resolution.
    auto rewrite = [&](const std::string& text, long long seconds) {
        // The file must be closed before touch runs, or the later write would replace the time set
        // by it. The times given lie in the past, earlier than the first write, so a change has to
        // be noticed as a different time and not as a newer one. ASSERT_EQ returns from this
        // lambda alone, not from the test.
        std::ofstream(fragPath) << text;
        const std::string touch = "touch -d @" + std::to_string(seconds) + " " + fragPath;
        ASSERT_EQ(std::system(touch.c_str()), 0);
    };
    rewrite(fragment("", "vec4(0.0, 0.0, 1.0, 1.0)"), 1000000000);
    expectNear(drawnColour(), {0, 0, 255, 0}, "edited");
    // The capture must be open before the next draw, because the error is logged by begin() and
    // not when the file is written.
    testing::internal::CaptureStdout();
    rewrite("#version 330\nbroken", 1000000100);
    expectNear(drawnColour(), {0, 0, 255, 0}, "broken edit keeps the last good program");
    const std::string err = loggedLines();
    EXPECT_NE(err.find(fragPath), std::string::npos) << err;
    EXPECT_EQ(ofShaderGetLiveError() + "\n", err.substr(err.find("ofShader")));
    // Tried once: a second frame says nothing more.
    testing::internal::CaptureStdout();
    // Only the log matters here. The broken file has not changed since the last attempt, so
    // begin() must not build and report it again on each frame.
    drawnColour();
    EXPECT_EQ(loggedLines(), "");
    // Another new time makes the shader try again after the failure, and the build that succeeds
    // also clears the live error.
    rewrite(fragment("", "vec4(0.0, 1.0, 0.0, 1.0)"), 1000000200);
    expectNear(drawnColour(), {0, 255, 0, 0}, "mended");
    EXPECT_EQ(ofShaderGetLiveError(), "");
    // The switch is global and not part of this shader, so it would stay on for the tests that
    // follow in the same process.
    ofShaderSetWatching(false);
    std::remove(vertPath.c_str());
    std::remove(fragPath.c_str());
}
