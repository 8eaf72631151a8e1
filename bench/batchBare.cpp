// The batch benchmark's bare side: GLUT and GL only, no runtime. Draws the
// scene of bench/batchScene.h as the fastest this GL stack allows: every
// shape's corners and colour (and texture coordinates) in one interleaved
// array, one draw call per frame. The projection is the sketch's, so the
// pixels equal the runtime's; text comes from the bitmap font atlas (data
// only, no runtime drawing). The tree's lines are placed once, in clip
// coordinates, with the CPU matrices' arithmetic (no runtime drawing either),
// and drawn each frame from that one buffer with GL's matrices the identity.
// Prints what batchSketch prints.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/batchScene.h"
#include "graphics/ofBitmapFontAtlas.h"
#include "graphics/ofMatrixStack.h"

namespace {

// Textured shapes use the whole vertex; the others only its first 12 bytes,
// packed in plainVertices.
struct Vertex {
    float x, y;
    unsigned char rgba[4];
    float s, t;
};
struct PlainVertex {
    float x, y;
    unsigned char rgba[4];
};
struct ClipVertex {
    float x, y, z, w;
    unsigned char rgba[4];
};

batch::Options opts;
batch::FrameMeter* meter = nullptr;
std::vector<Vertex> vertices;
std::vector<PlainVertex> plainVertices;
std::vector<ClipVertex> clipVertices;
std::vector<std::string> lines;
std::vector<ofBitmapGlyphQuad> glyphQuads;
float circleTable[batch::kCircleResolution][2];
GLuint spriteTexture = 0;
GLuint atlasTexture = 0;

// The sketch's projection: perspective from a camera that sees the window's
// pixels, y flipped to grow downward.
void setupScreen() {
    const float halfH = 0.5f * static_cast<float>(batch::kH);
    const float dist = halfH / tanf(0.5235988f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<float>(batch::kW) / static_cast<float>(batch::kH), dist / 10.0f, dist * 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float halfW = 0.5f * static_cast<float>(batch::kW);
    gluLookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-batch::kH), 0.0f);
}

// The corner table the runtime builds for a circle resolution: the angle
// walked in float, the step through double.
void buildCircleTable() {
    const int n = batch::kCircleResolution;
    const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
    float angle = 0.0f;
    for (int i = 0; i < n; i++) {
        circleTable[i][0] = cosf(angle);
        circleTable[i][1] = sinf(angle);
        angle += step;
    }
}

void push(float x, float y, const unsigned char* c) {
    plainVertices.push_back({x, y, {c[0], c[1], c[2], c[3]}});
}
void push(float x, float y, const unsigned char* c, float s, float t) {
    vertices.push_back({x, y, {c[0], c[1], c[2], c[3]}, s, t});
}

// A fan's triangles in the order GL splits the fan.
void pushFan(const float (*xy)[2], int n, const unsigned char* c) {
    for (int k = 1; k + 1 < n; k++) {
        push(xy[0][0], xy[0][1], c);
        push(xy[k][0], xy[k][1], c);
        push(xy[k + 1][0], xy[k + 1][1], c);
    }
}

// gluProject's arithmetic on matrices read once a frame: the window point
// that ofDrawBitmapString rounds to the raster position.
void project(const double* m, const double* p, const int* view, double x, double y, double* wx, double* wy) {
    double in[4] = {x, y, 0.0, 1.0};
    double out[4];
    for (int i = 0; i < 4; i++) out[i] = in[0] * m[i] + in[1] * m[4 + i] + in[2] * m[8 + i] + in[3] * m[12 + i];
    for (int i = 0; i < 4; i++) in[i] = out[0] * p[i] + out[1] * p[4 + i] + out[2] * p[8 + i] + out[3] * p[12 + i];
    in[0] /= in[3];
    in[1] /= in[3];
    in[0] = in[0] * 0.5 + 0.5;
    in[1] = in[1] * 0.5 + 0.5;
    *wx = in[0] * view[2] + view[0];
    *wy = in[1] * view[3] + view[1];
}

// (x, y, 0, 1) through m, each row summed left to right as GL sums it.
void pushClip(const float* m, float x, float y, const unsigned char* c) {
    float v[4];
    for (int r = 0; r < 4; r++) v[r] = m[r] * x + m[4 + r] * y + m[8 + r] * 0.0f + m[12 + r] * 1.0f;
    clipVertices.push_back({v[0], v[1], v[2], v[3], {c[0], c[1], c[2], c[3]}});
}

void buildBranch(ofMatrixStack& ms, int i, float length) {
    if (i >= opts.count) return;
    int ci[4];
    unsigned char c[4];
    batch::colour(i, ci);
    for (int k = 0; k < 4; k++) c[k] = static_cast<unsigned char>(ci[k]);
    ms.pushMatrix();
    ms.rotate(batch::treeTurn(i), 0, 0, 1);
    ofMatrix4x4 mvp = ms.get(OF_MATRIX_PROJECTION);
    mvp.multiply(ms.get(OF_MATRIX_MODELVIEW).m);
    pushClip(mvp.m, 0, 0, c);
    pushClip(mvp.m, 0, -length, c);
    ms.translate(0, -length, 0);
    buildBranch(ms, 2 * i + 1, length * batch::kTreeShrink);
    buildBranch(ms, 2 * i + 2, length * batch::kTreeShrink);
    ms.popMatrix();
}

void buildTree() {
    ofMatrixStack ms;
    ms.setupScreen(batch::kW, batch::kH);
    ms.translate(batch::kTreeX, batch::kTreeY, 0);
    buildBranch(ms, 0, batch::kTreeTrunk);
}

void buildFrame() {
    if (opts.shape == batch::TREE) return;  // placed once
    vertices.clear();
    plainVertices.clear();
    unsigned char c[4];
    int ci[4];
    double model[16];
    double proj[16];
    int view[4] = {0, 0, batch::kW, batch::kH};
    if (opts.shape == batch::TEXT) {
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
    }
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    for (int i = 0; i < opts.count; i++) {
        batch::colour(i, ci);
        for (int k = 0; k < 4; k++) c[k] = static_cast<unsigned char>(ci[k]);
        switch (opts.shape) {
            case batch::CIRCLES: {
                float xy[batch::kCircleResolution][2];
                const float x = batch::posX(i);
                const float y = batch::posY(i);
                for (int k = 0; k < batch::kCircleResolution; k++) {
                    xy[k][0] = batch::kCircleRadius * circleTable[k][0] + x;
                    xy[k][1] = batch::kCircleRadius * circleTable[k][1] + y;
                }
                pushFan(xy, batch::kCircleResolution, c);
                break;
            }
            case batch::RECTS: {
                const float x = batch::posX(i);
                const float y = batch::posY(i);
                const float s = batch::kRectSize;
                const float xy[4][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
                pushFan(xy, 4, c);
                break;
            }
            case batch::LINES:
                push(batch::posX(i), batch::posY(i), c);
                push(batch::posX(i) + batch::lineDx(i), batch::posY(i) + batch::lineDy(i), c);
                break;
            case batch::SPRITES: {
                const float x = batch::spriteX(i);
                const float y = batch::spriteY(i);
                const float s = static_cast<float>(batch::kSprite);
                push(x, y, c, 0, 0);
                push(x + s, y, c, 1, 0);
                push(x + s, y + s, c, 1, 1);
                push(x, y, c, 0, 0);
                push(x + s, y + s, c, 1, 1);
                push(x, y + s, c, 0, 1);
                break;
            }
            case batch::TEXT: {
                double wx = 0;
                double wy = 0;
                project(model, proj, view, batch::textX(i), batch::textY(i), &wx, &wy);
                const int n = atlas.layout(lines[static_cast<size_t>(i)].c_str(), static_cast<int>(std::lround(wx)),
                                           static_cast<int>(std::lround(wy)), glyphQuads.data(),
                                           static_cast<int>(glyphQuads.size()));
                for (int q = 0; q < n; q++) {
                    const ofBitmapGlyphQuad& g = glyphQuads[static_cast<size_t>(q)];
                    const float x0 = static_cast<float>(g.x0);
                    const float y0 = static_cast<float>(g.y0);
                    const float x1 = static_cast<float>(g.x1);
                    const float y1 = static_cast<float>(g.y1);
                    push(x0, y0, c, g.s0, g.t0);
                    push(x1, y0, c, g.s1, g.t0);
                    push(x1, y1, c, g.s1, g.t1);
                    push(x0, y0, c, g.s0, g.t0);
                    push(x1, y1, c, g.s1, g.t1);
                    push(x0, y1, c, g.s0, g.t1);
                }
                break;
            }
            case batch::TREE: break;
        }
    }
}

void frame() {
    glViewport(0, 0, batch::kW, batch::kH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setupScreen();
    buildFrame();

    // Text is placed in window pixels, as glBitmap places it.
    if (opts.shape == batch::TEXT) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, batch::kW, 0, batch::kH, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    if (opts.shape == batch::TREE) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    const bool textured = opts.shape == batch::SPRITES || opts.shape == batch::TEXT;
    if (opts.shape == batch::TREE) {
        glVertexPointer(4, GL_FLOAT, sizeof(ClipVertex), &clipVertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ClipVertex), clipVertices[0].rgba);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(clipVertices.size()));
    } else if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, opts.shape == batch::SPRITES ? spriteTexture : atlasTexture);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].s);
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), vertices[0].rgba);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    } else {
        glVertexPointer(2, GL_FLOAT, sizeof(PlainVertex), &plainVertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PlainVertex), plainVertices[0].rgba);
        glDrawArrays(opts.shape == batch::LINES ? GL_LINES : GL_TRIANGLES, 0,
                     static_cast<GLsizei>(plainVertices.size()));
    }
    if (textured) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }

    if (opts.dump != nullptr) {
        std::vector<unsigned char> px(static_cast<size_t>(batch::kW) * batch::kH * 4);
        std::vector<unsigned char> row(static_cast<size_t>(batch::kW) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, batch::kW, batch::kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (int y = 0; y < batch::kH / 2; y++) {  // bottom row first in GL, top first in the file
            unsigned char* a = &px[static_cast<size_t>(y) * batch::kW * 4];
            unsigned char* b = &px[static_cast<size_t>(batch::kH - 1 - y) * batch::kW * 4];
            std::copy(a, a + row.size(), row.data());
            std::copy(b, b + row.size(), a);
            std::copy(row.data(), row.data() + row.size(), b);
        }
        if (!batch::dumpPixels(opts.dump, px.data())) {
            std::fprintf(stderr, "cannot write %s\n", opts.dump);
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    glutSwapBuffers();
    if (meter->frameDone()) std::_Exit(0);
}

GLuint texture(GLint internal, GLenum format, int w, int h, const unsigned char* px, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, px);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // The heap kept as the runtime keeps it, so that both pay the same for
    // Mesa's per-frame allocations.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    opts = batch::parse(argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(batch::kW, batch::kH);
    glutCreateWindow("");
    buildCircleTable();
    for (int i = 0; opts.shape == batch::TEXT && i < opts.count; i++) lines.push_back(batch::textLine(i));
    glyphQuads.resize(batch::kTextChars);

    // The runtime's defaults for every frame, set once: blending as
    // ofEnableAlphaBlending sets it; texels with no glyph add nothing.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (opts.shape == batch::TEXT) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
    }
    const std::vector<unsigned char> sprite = batch::spritePixels();
    spriteTexture = texture(GL_RGBA8, GL_RGBA, batch::kSprite, batch::kSprite, sprite.data(), GL_LINEAR);
    const ofBitmapFontAtlas& atlas = ofBitmapFontAtlas::get();
    atlasTexture = texture(GL_ALPHA8, GL_ALPHA, atlas.width(), atlas.height(), atlas.alpha(), GL_NEAREST);
    // The vertex array at its largest from the start: nothing grows per frame.
    const size_t perShape[] = {3 * (batch::kCircleResolution - 2), 6, 2, 6, 6 * batch::kTextChars, 2};
    const bool textured = opts.shape == batch::SPRITES || opts.shape == batch::TEXT;
    const size_t most = static_cast<size_t>(opts.count) * perShape[opts.shape];
    if (opts.shape == batch::TREE) {
        clipVertices.reserve(most);
        buildTree();
    } else if (textured) {
        vertices.reserve(most);
    } else {
        plainVertices.reserve(most);
    }

    static batch::FrameMeter m(opts);
    meter = &m;
    m.start();
    glutDisplayFunc(frame);
    glutIdleFunc(glutPostRedisplay);
    glutMainLoop();
    return 0;
}
