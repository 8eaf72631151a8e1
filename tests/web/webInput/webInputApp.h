// A sketch that prints each input callback it gets, one line each on stdout,
// for the browser tests to read from the page's console.
#pragma once

#include "app/ofBaseApp.h"

class webInputApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;
    void mouseScrolled(int x, int y, float scrollX, float scrollY) override;
};
