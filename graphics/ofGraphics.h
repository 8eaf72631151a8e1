#pragma once

// Shared drawing state (background, style, fill mode, circle table), the GL
// defaults, the per-frame pixel projection and circle drawing.

#include <vector>

#include "graphics/ofStyle.h"

extern float bgColor[4];     // red, green, blue, alpha in 0..1
extern bool bSmoothHinted;   // outlines are anti-aliased
extern bool bBakgroundAuto;  // the window clears every frame
extern ofStyle currentStyle;

// Reserved for style stacks and polygon drawing; empty in this runtime.
extern std::vector<ofStyle> styleHistory;
extern std::vector<double*> newVectrices;
extern std::vector<float> tessVertices;
extern std::vector<double*> polyVertices;
extern std::vector<double*> curveVertices;

bool ofbClearBg();
float* ofBgColorPtr();

void ofBackground(int r, int g, int b);
// Clears colour and depth to the four floats at bg (red, green, blue, alpha
// in 0..1): the background clear of ofBackground and of every frame.
void ofClearToBackground(const float* bg);
void ofSetBackgroundAuto(bool bAuto);

void ofSetColor(int r, int g, int b, int a);
void ofSetColor(int r, int g, int b);

void ofSetCircleResolution(int res);

void ofFill();
void ofNoFill();
void ofEnableSmoothing();
void ofDisableSmoothing();

void ofSetupGraphicDefaults();
void ofSetupScreen();

void ofCircle(float x, float y, float radius);
void startSmoothing();
