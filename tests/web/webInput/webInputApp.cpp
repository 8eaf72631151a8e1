// Prints the callbacks as "mousePressed X Y BUTTON", "keyPressed KEY",
// "mouseScrolled X Y SX SY"..., flushed at once so that each reaches the
// console as it happens.
#include "webInputApp.h"

#include <cstdio>

#include "graphics/ofGraphics.h"

void webInputApp::setup() {
    std::printf("setup\n");
    std::fflush(stdout);
}

void webInputApp::draw() {
    ofBackground(40, 60, 90);
}

void webInputApp::keyPressed(int key) {
    std::printf("keyPressed %d\n", key);
    std::fflush(stdout);
}

void webInputApp::keyReleased(int key) {
    std::printf("keyReleased %d\n", key);
    std::fflush(stdout);
}

void webInputApp::mousePressed(int x, int y, int button) {
    std::printf("mousePressed %d %d %d\n", x, y, button);
    std::fflush(stdout);
}

void webInputApp::mouseReleased(int x, int y, int button) {
    std::printf("mouseReleased %d %d %d\n", x, y, button);
    std::fflush(stdout);
}

void webInputApp::mouseScrolled(int x, int y, float scrollX, float scrollY) {
    std::printf("mouseScrolled %d %d %g %g\n", x, y, static_cast<double>(scrollX), static_cast<double>(scrollY));
    std::fflush(stdout);
}
