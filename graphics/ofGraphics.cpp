// Drawing state, graphic defaults, the per-frame pixel projection and
// circles, drawn through the current renderer. Touches this module's globals;
// allocates nothing after load (the circle tables are fixed arrays).
#include "graphics/ofGraphics.h"

#include <cmath>

#include "app/ofAppRunner.h"
#ifdef __EMSCRIPTEN__
#include "graphics/ofCircleTable.h"
#endif
#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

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

// NaN counts as 0, as ofColor's own clamp does.
float clamp255(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

bool smoothingOutline() {
    return bSmoothHinted && drawMode == kOutline;
}

// What ofPushStyle saves besides the style: the fill mode and the circle
// table's resolution (0 while no table is built, so a pop can bring back the
// lazy default).
struct ShapeState {
    float drawMode;
    int circlePts;
};
std::vector<ShapeState> shapeHistory;

// The circle table scaled to radii rx, ry about (x, y) and drawn as circles
// are; a circle is always a draw of its own (its GL calls are fixed), an
// ellipse may be drawn with the shapes around it.
void drawCircleTable(float x, float y, float rx, float ry, bool ownDraw) {
    // 22, not the style's default 20, on purpose: a sketch that never sets a
    // resolution gets 22 corners.
    if (!bSetupCircle) ofSetCircleResolution(22);

    for (int i = 0; i < numCirclePts; i++) {
        circlePtsScaled[i][0] = rx * circlePts[i][0] + x;
        circlePtsScaled[i][1] = ry * circlePts[i][1] + y;
    }

    const ofPrimitiveMode mode = drawMode == kFilled ? OF_PRIMITIVE_TRIANGLE_FAN : OF_PRIMITIVE_LINE_LOOP;
    ofGetCurrentRenderer().drawEllipse(x, y, rx, ry, mode, &circlePtsScaled[0][0], numCirclePts, smoothingOutline(),
                                       ownDraw);
}

}  // namespace

bool ofbClearBg() {
    return bBakgroundAuto;
}

float* ofBgColorPtr() {
    return bgColor;
}

// Not clamped, unlike ofSetColor, on purpose: 300 gives a red of about 1.176.
void ofBackground(int r, int g, int b) {
    bgColor[0] = static_cast<float>(r) / 255.0f;
    bgColor[1] = static_cast<float>(g) / 255.0f;
    bgColor[2] = static_cast<float>(b) / 255.0f;
    bgColor[3] = 1.0f;
    // With auto-clear on, the window clears to this colour at the next frame.
    if (!bBakgroundAuto) ofClearToBackground(bgColor);
}

void ofBackground(int gray) {
    ofBackground(gray, gray, gray);
}

void ofBackground(const ofColor& color) {
    bgColor[0] = color.r / 255.0f;
    bgColor[1] = color.g / 255.0f;
    bgColor[2] = color.b / 255.0f;
    bgColor[3] = color.a / 255.0f;
    if (!bBakgroundAuto) ofClearToBackground(bgColor);
}

void ofClearToBackground(const float* bg) {
    ofGetCurrentRenderer().clear(bg);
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
    ofGetCurrentRenderer().setColor(fr, fg, fb, fa);
}

void ofSetColor(int r, int g, int b) {
    ofSetColor(r, g, b, 255);  // 255 clamps to exactly 1.0: opaque, stored as 255
}

void ofSetColor(int gray) {
    ofSetColor(gray, gray, gray, 255);
}

void ofSetColor(int gray, int a) {
    ofSetColor(gray, gray, gray, a);
}

void ofSetColor(const ofColor& color) {
    const float r = clamp255(color.r);
    const float g = clamp255(color.g);
    const float b = clamp255(color.b);
    const float a = clamp255(color.a);
    currentStyle.color = ofColor(r, g, b, a);
    ofGetCurrentRenderer().setColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void ofSetHexColor(int hex) {
    ofSetColor((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff, 255);
}

void ofSetLineWidth(float width) {
    // NaN and infinity too: neither is a width any file or GL can draw.
    if (!(width > 0.0f) || !std::isfinite(width)) return;
    currentStyle.lineWidth = width;
    ofGetCurrentRenderer().setLineWidth(width);
}

float ofGetLineWidth() {
    return currentStyle.lineWidth;
}

int ofGetCircleResolution() {
    return bSetupCircle ? numCirclePts : 22;
}

void ofSetCircleResolution(int res) {
    int n;
    // Above 1023 means the full 1024, and 1 or less means no change: kept so.
    if (res > kMaxCirclePts - 1) {
        n = kMaxCirclePts;
    } else {
        n = res <= 0 ? 1 : res;
    }
    if (n == 1) return;  // a one-point circle is no circle: keep what we have
    if (n == numCirclePts) return;

    numCirclePts = n;
    currentStyle.circleResolution = n;

#ifdef __EMSCRIPTEN__
    // The browser's C library rounds some corners otherwise: the table that
    // glibc's functions give, whatever the library.
    ofFillCircleTable(n, circlePts);
#else
    // n through float to double, the quotient back to float: the table's corners depend on it.
    const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
    // Accumulated, not i * step: the table's corners follow the float walk.
    float angle = 0.0f;
    for (int i = 0; i < n; i++) {
        circlePts[i][0] = cosf(angle);
        circlePts[i][1] = sinf(angle);
        angle += step;
    }
#endif
    bSetupCircle = true;
}

void ofFill() {
    drawMode = kFilled;
}

void ofNoFill() {
    drawMode = kOutline;
}

bool ofGetFill() {
    return drawMode == kFilled;
}

void ofEnableSmoothing() {
    bSmoothHinted = true;
    currentStyle.bSmoothing = true;
}

void ofDisableSmoothing() {
    bSmoothHinted = false;
    currentStyle.bSmoothing = false;
}

void ofEnableAlphaBlending() {
    ofGetCurrentRenderer().setBlending(true);
    currentStyle.bBlending = true;
}

void ofDisableAlphaBlending() {
    ofGetCurrentRenderer().setBlending(false);
    currentStyle.bBlending = false;
}

void ofPushStyle() {
    // Storage grows to the deepest nesting once and is reused from then on.
    if (styleHistory.capacity() == 0) {
        styleHistory.reserve(32);
        shapeHistory.reserve(32);
    }
    styleHistory.push_back(currentStyle);
    shapeHistory.push_back({drawMode, bSetupCircle ? numCirclePts : 0});
}

void ofPopStyle() {
    if (styleHistory.empty()) return;
    const ofStyle saved = styleHistory.back();
    const ShapeState shape = shapeHistory.back();
    styleHistory.pop_back();
    shapeHistory.pop_back();

    // The saved colour is 0..255 times exactly what ofSetColor sent, or (from
    // the ofColor form) the clamped floats it divided: either way this is the
    // GL colour that was sent.
    ofGetCurrentRenderer().setColor(saved.color.r / 255.0f, saved.color.g / 255.0f, saved.color.b / 255.0f,
                                    saved.color.a / 255.0f);
    ofGetCurrentRenderer().setLineWidth(saved.lineWidth);
    drawMode = shape.drawMode;
    if (shape.circlePts == 0) {
        bSetupCircle = false;
        numCirclePts = 0;
    } else {
        ofSetCircleResolution(shape.circlePts);
    }
    if (saved.bSmoothing) {
        ofEnableSmoothing();
    } else {
        ofDisableSmoothing();
    }
    if (saved.bBlending) {
        ofEnableAlphaBlending();
    } else {
        ofDisableAlphaBlending();
    }
    currentStyle = saved;
}

void ofSetupGraphicDefaults() {
    ofBaseRenderer& renderer = ofGetCurrentRenderer();
    renderer.setupGraphicDefaults();

    bSmoothHinted = false;
    currentStyle.bSmoothing = false;

    renderer.setBlending(false);
    currentStyle.bBlending = false;

    ofBackground(200, 200, 200);  // grey until the sketch sets its own, on purpose
    ofSetColor(255, 255, 255, 255);
}

void ofSetupScreen() {
    ofGetCurrentRenderer().setupScreen(ofGetWidth(), ofGetHeight());
}

void ofCircle(float x, float y, float radius) {
    drawCircleTable(x, y, radius, radius, true);
}

void ofCircle(const ofVec3f& centre, float radius) {
    drawCircleTable(centre.x, centre.y, radius, radius, true);
}

void ofEllipse(float x, float y, float w, float h) {
    drawCircleTable(x, y, 0.5f * w, 0.5f * h, false);
}

void ofDrawCircle(float x, float y, float radius) {
    drawCircleTable(x, y, radius, radius, false);
}

void ofDrawCircle(const ofVec3f& centre, float radius) {
    drawCircleTable(centre.x, centre.y, radius, radius, false);
}

void ofDrawEllipse(float x, float y, float w, float h) {
    ofEllipse(x, y, w, h);
}
