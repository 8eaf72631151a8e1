// testApp, the ring animation's application class: no state of its own, empty
// input handlers. Declarations only; the animation is in testApp.cpp.
#pragma once

#include "app/ofBaseApp.h"

class testApp : public ofBaseApp {
public:
    ~testApp() override {}

    void setup() override;
    void update() override;
    void draw() override;

    void windowResized(int w, int h) override;

    void keyPressed(int key) override;
    void keyReleased(int key) override;

    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    using ofBaseApp::mouseReleased;
    void mouseReleased(int x, int y, int button) override;
};
