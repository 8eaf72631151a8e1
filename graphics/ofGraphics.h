// Shared drawing state (background, style, fill mode, blending, the style
// stack, circle table), the graphic defaults, the per-frame pixel projection,
// and circles and ellipses, drawn by the current renderer. Touches this
// module's globals.
#pragma once

#include <vector>

#include "graphics/ofStyle.h"
#include "utils/ofVec3f.h"

extern float bgColor[4];     // red, green, blue, alpha in 0..1
extern bool bSmoothHinted;   // outlines are anti-aliased
extern bool bBakgroundAuto;  // the window clears every frame; spelled so on purpose, a public name
extern ofStyle currentStyle;

// Styles saved by ofPushStyle, innermost last. newVectrices is spelled so on
// purpose, a public name.
extern std::vector<ofStyle> styleHistory;
// Reserved, but tessVertices: the triangles (or outline) of the last polygon
// (the triangles as the GL renderer's tessellator made them).
extern std::vector<double*> newVectrices;
extern std::vector<float> tessVertices;
extern std::vector<double*> polyVertices;
extern std::vector<double*> curveVertices;

bool ofbClearBg();
float* ofBgColorPtr();

void ofBackground(int r, int g, int b);
void ofBackground(int gray);
// The colour's four floats over 255, alpha included, unrounded and unclamped
// as the int form.
void ofBackground(const ofColor& color);
// Clears colour and depth to the four floats at bg (red, green, blue, alpha
// in 0..1): the background clear of ofBackground and of every frame.
void ofClearToBackground(const float* bg);
void ofSetBackgroundAuto(bool bAuto);

void ofSetColor(int r, int g, int b, int a);
void ofSetColor(int r, int g, int b);
void ofSetColor(int gray);
void ofSetColor(int gray, int a);
// The four floats of 0..255, each clamped to 0..255 and divided by 255 as
// floats: no rounding to whole numbers on the way.
void ofSetColor(const ofColor& color);
// 0xRRGGBB, opaque: the same as ofSetColor(r, g, b) with the three bytes.
void ofSetHexColor(int hex);

// The width in pixels of lines, outlines and curves, and the size of points
// (1 by default); a width that is not above 0 is ignored. The renderer may
// limit it (GL: its aliased line-width range).
void ofSetLineWidth(float width);
float ofGetLineWidth();

void ofSetCircleResolution(int res);
// The corners of the circle table ofCircle draws: the last resolution set,
// or 22 before any.
int ofGetCircleResolution();

void ofFill();
void ofNoFill();
bool ofGetFill();  // true after ofFill, false after ofNoFill
void ofEnableSmoothing();
void ofDisableSmoothing();

// Ordinary alpha blending: source alpha over one minus source alpha.
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

// Saves and restores colour, fill, circle resolution, smoothing, blending,
// line width and curve resolution.
// A pop with nothing saved does nothing.
void ofPushStyle();
void ofPopStyle();

void ofSetupGraphicDefaults();
// The pixel projection of the window's size (ofGetWidth x ofGetHeight).
void ofSetupScreen();

// A circle from the circle table, always a draw of its own (one fan or loop
// a call): for a few circles, or where the GL calls must stay as they are.
void ofCircle(float x, float y, float radius);
void ofCircle(const ofVec3f& centre, float radius);  // z is ignored
// Centred on (x, y), w wide and h high, with the circle table's corners.
void ofEllipse(float x, float y, float w, float h);
// The same pixels as ofCircle and ofEllipse, drawn together with the shapes
// around them (the renderer's batch): for many circles a frame.
void ofDrawCircle(float x, float y, float radius);
void ofDrawCircle(const ofVec3f& centre, float radius);  // z is ignored
void ofDrawEllipse(float x, float y, float w, float h);
