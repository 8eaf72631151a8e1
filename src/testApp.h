#pragma once

#include "app/ofBaseApp.h"

// The ring animation.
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
