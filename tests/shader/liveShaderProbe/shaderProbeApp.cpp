// The square through the shader; the test edits the fragment shader's file.
#include "shaderProbeApp.h"

void shaderProbeApp::setup() {
    shader.load("square.vert", "square.frag");
}

void shaderProbeApp::draw() {
    ofBackground(0, 0, 0);
    shader.begin();
    ofRect(200, 200, 100, 100);
    shader.end();
}
