#include "graphics/ofGraphics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "app/ofAppRunner.h"

float bgColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
bool bSmoothHinted = false;
bool bBakgroundAuto = true;

// Construction order matters for teardown: these are destroyed in reverse.
ofStyle currentStyle;
std::vector<ofStyle> styleHistory;
std::vector<double*> newVectrices;
std::vector<float> tessVertices;
std::vector<double*> polyVertices;
std::vector<double*> curveVertices;

namespace {

constexpr int kMaxCirclePts = 1024;
constexpr float kFilled = 1.0f;
constexpr float kOutline = 2.0f;

float drawMode = kFilled;
bool bSetupCircle = false;
float circlePts[kMaxCirclePts][2];
float circlePtsScaled[kMaxCirclePts][2];
int numCirclePts = 0;

float clampUnit(int component) {
    const float f = static_cast<float>(component) / 255.0f;
    return f < 1.0f ? (f > 0.0f ? f : 0.0f) : 1.0f;
}

bool smoothingOutline() {
    return bSmoothHinted && drawMode == kOutline;
}

}  // namespace

bool ofbClearBg() {
    return bBakgroundAuto;
}

float* ofBgColorPtr() {
    return bgColor;
}

void ofBackground(int r, int g, int b) {
    bgColor[0] = static_cast<float>(r) / 255.0f;
    bgColor[1] = static_cast<float>(g) / 255.0f;
    bgColor[2] = static_cast<float>(b) / 255.0f;
    bgColor[3] = 1.0f;
    // With auto-clear on, the window clears to this colour at the next frame.
    if (!bBakgroundAuto) ofClearToBackground(bgColor);
}

void ofClearToBackground(const float* bg) {
    glClearColor(bg[0], bg[1], bg[2], bg[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofSetBackgroundAuto(bool bAuto) {
    bBakgroundAuto = bAuto;
}

void ofSetColor(int r, int g, int b, int a) {
    const float fr = clampUnit(r);
    const float fg = clampUnit(g);
    const float fb = clampUnit(b);
    const float fa = clampUnit(a);
    currentStyle.color.r = fr * 255.0f;
    currentStyle.color.g = fg * 255.0f;
    currentStyle.color.b = fb * 255.0f;
    currentStyle.color.a = fa * 255.0f;
    glColor4f(fr, fg, fb, fa);
}

void ofSetColor(int r, int g, int b) {
    const float fr = clampUnit(r);
    const float fg = clampUnit(g);
    const float fb = clampUnit(b);
    currentStyle.color.r = fr * 255.0f;
    currentStyle.color.g = fg * 255.0f;
    currentStyle.color.b = fb * 255.0f;
    currentStyle.color.a = 255.0f;
    glColor4f(fr, fg, fb, 1.0f);
}

void ofSetCircleResolution(int res) {
    int n;
    if (res > kMaxCirclePts - 1) {
        n = kMaxCirclePts;
    } else {
        n = res <= 0 ? 1 : res;
    }
    if (n == 1) return;  // a one-point circle is no circle: keep what we have
    if (n == numCirclePts) return;

    numCirclePts = n;
    currentStyle.circleResolution = n;

    const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
    // Accumulated, not i * step: the table's corners follow the float walk.
    float angle = 0.0f;
    for (int i = 0; i < n; i++) {
        circlePts[i][0] = cosf(angle);
        circlePts[i][1] = sinf(angle);
        angle += step;
    }
    bSetupCircle = true;
}

void ofFill() {
    drawMode = kFilled;
}

void ofNoFill() {
    drawMode = kOutline;
}

void ofEnableSmoothing() {
    bSmoothHinted = true;
    currentStyle.bSmoothing = true;
}

void ofDisableSmoothing() {
    bSmoothHinted = false;
    currentStyle.bSmoothing = false;
}

void ofSetupGraphicDefaults() {
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    bSmoothHinted = false;
    currentStyle.bSmoothing = false;

    glDisable(GL_BLEND);
    currentStyle.bBlending = false;

    ofBackground(200, 200, 200);
    ofSetColor(255, 255, 255, 255);
}

void ofSetupScreen() {
    int w = ofGetWidth();
    int h = ofGetHeight();
    // A collapsed window still gets a finite projection, as the viewport
    // does: treat it as one pixel across.
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;

    const float halfFov = 0.5235988f;
    const float halfH = 0.5f * static_cast<float>(h);
    const float dist = halfH / tanf(halfFov);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    gluPerspective(60.0, aspect, dist / 10.0f, dist * 10.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float halfW = 0.5f * static_cast<float>(w);
    gluLookAt(halfW, halfH, dist, halfW, halfH, 0.0, 0.0, 1.0, 0.0);

    // Flip y so the origin is the top-left corner and y grows downward.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.0f, static_cast<float>(-h), 0.0f);
}

void startSmoothing() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofCircle(float x, float y, float radius) {
    if (!bSetupCircle) ofSetCircleResolution(22);

    if (smoothingOutline()) startSmoothing();

    for (int i = 0; i < numCirclePts; i++) {
        circlePtsScaled[i][0] = radius * circlePts[i][0] + x;
        circlePtsScaled[i][1] = radius * circlePts[i][1] + y;
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, circlePtsScaled);
    glDrawArrays(drawMode == kFilled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, 0, numCirclePts);

    if (smoothingOutline()) glPopAttrib();
}
