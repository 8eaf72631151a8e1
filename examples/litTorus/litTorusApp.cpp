// The torus: rings of vertices round a circle, each with its outward normal.
#include "litTorusApp.h"

#include <cmath>

namespace {
// Builds the torus once in setup, as a grid of kAround + 1 by kTube + 1 vertices joined by
// indices, and sets up the camera, lights and material there too. Each draw then moves the point
// lamp with the clock and draws the scene between cam.begin and cam.end, with the flat text last,
// after lighting and depth testing are off.
constexpr int kAround = 64, kTube = 24;
constexpr float kRadius = 170.0f, kThickness = 60.0f;
}  // namespace

void litTorusApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(ofColor::fromHex(0x101418));
    // Runs to kAround inclusive, so the first ring is stored again at the end and the index loop
    // needs no wrap-around.
    for (int i = 0; i <= kAround; i++) {
        const float a = TWO_PI * i / kAround;
        for (int j = 0; j <= kTube; j++) {
            const float b = TWO_PI * j / kTube;
            const ofVec3f normal(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
            const ofVec3f centre(kRadius * std::cos(a), 0, kRadius * std::sin(a));
            torus.addVertex(centre + normal * kThickness);
            torus.addNormal(normal);
        }
    }
    for (unsigned int i = 0; i < kAround; i++) {
        for (unsigned int j = 0; j < kTube; j++) {
            // a and b are the same tube step on neighbouring rings: i = 1, j = 2 gives a = 27, b =
            // 52, and the triangles 27, 52, 28 and 28, 52, 53.
            const unsigned int a = i * (kTube + 1) + j, b = a + kTube + 1;
            torus.addTriangle(a, b, a + 1);
            torus.addTriangle(a + 1, b, b + 1);
        }
    }
    cam.setDistance(900);
    cam.setOrbit(20, 25);
    lamp.setPointLight();
    lamp.setDiffuseColor(ofColor(255, 220, 180));
    sun.setDirectional();
    sun.setDiffuseColor(ofColor(90, 110, 160));
    shiny.setDiffuseColor(ofColor(200, 60, 40));
    shiny.setSpecularColor(ofColor(255));
    shiny.setShininess(40);
}

void litTorusApp::draw() {
    const float t = ofGetElapsedTimef();
    ofEnableDepthTest();
    cam.begin();
    ofEnableLighting();
    lamp.setPosition(400 * std::cos(t * 0.7f), 300, 400 * std::sin(t * 0.7f));
    lamp.enable();
    sun.lookAt(ofVec3f(-1, -1, -1));
    sun.enable();
    shiny.begin();
    ofPushMatrix();
    ofRotateX(t * 20);
    ofRotateZ(t * 13);
    torus.draw();
    ofPopMatrix();
    shiny.end();
    ofSetColor(70, 160, 220);
    ofDrawBox(-330, -100, 0, 90);
    ofSetColor(240, 200, 60);
    ofDrawSphere(330, -100, 0, 60);
    ofSetColor(90, 200, 120);
    ofDrawCone(0, -100, 330, 50, 120);
    ofDrawCylinder(0, -100, -330, 45, 110);
    ofSetColor(80);
    ofPushMatrix();
    // The floor is level with the sphere's lowest point: -100 - 60 = -160.
    ofTranslate(0, -160, 0);
    ofRotateX(-90);
    ofDrawPlane(0, 0, 0, 1000, 1000);
    ofPopMatrix();
    ofDisableLighting();
    cam.end();
    ofDisableDepthTest();
    ofSetColor(220);
    ofDrawBitmapString("drag to orbit, right-drag or wheel to zoom, middle-drag to pan, double-click to reset", 20, 30);
}
