// A shader plasma over the frame; over it, added, a buffer never cleared, faded
// and drawn on at each 1/60 s of the clock (a still at any time shows a trail).
#include "plasmaTrailApp.h"

#include <cmath>
namespace {
const char* const kVert = R"(#version 330
in vec4 position;
uniform mat4 modelViewProjectionMatrix;
out vec2 at;  // the sketch's pixels: the same plasma in tiles and at any scale
void main() { at = position.xy; gl_Position = modelViewProjectionMatrix * position; })";
const char* const kFrag = R"(#version 330
uniform float time;
in vec2 at;
out vec4 fragColor;
void main() {
    vec2 p = at / 160.0;
    float v = sin(p.x + time) + sin(p.y * 1.3 - time) + sin(length(p - 3.0) * 1.7 + time * 1.5);
    fragColor = vec4(0.25 + 0.25 * sin(v * 2.0), 0.1 + 0.1 * sin(v * 2.0 + 2.0), 0.35 + 0.3 * cos(v), 1.0);
})";
}  // namespace

void plasmaTrailApp::setup() {
    plasma.setupShaderFromSource(kVert, kFrag);
    trail.allocate(ofGetWidth(), ofGetHeight());
}

void plasmaTrailApp::stepTrail() {
    const int due = static_cast<int>(ofGetElapsedTimef() * 60.0f);
    if (due - steps > 120) steps = due - 120;  // older steps have faded away
    trail.begin();
    ofEnableBlendMode(OF_BLENDMODE_ALPHA);
    for (; steps < due; steps++) {
        ofSetColor(0, 0, 0, 14);
        ofRect(0, 0, ofGetWidth(), ofGetHeight());
        for (int i = 0; i < 7; i++) {
            const float a = steps / 60.0f * (0.6f + 0.13f * i) + i;
            ofSetColor(255, 150 + 15 * i, 60 + 25 * i);
            ofCircle(512 + 380 * std::sin(a * 1.3f), 384 + 300 * std::sin(a * 0.9f + i), 10);
        }
    }
    trail.end();
}

void plasmaTrailApp::draw() {
    stepTrail();  // here, not in update: a still's only update runs at time 0
    plasma.begin();
    plasma.setUniform1f("time", ofGetElapsedTimef());
    ofRect(0, 0, ofGetWidth(), ofGetHeight());
    plasma.end();
    ofEnableBlendMode(OF_BLENDMODE_ADD);
    ofSetColor(255);
    trail.draw(0, 0);
    ofDisableBlendMode();
}
