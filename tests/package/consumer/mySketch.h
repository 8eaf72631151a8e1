// The README's sketch class ("Write your own sketch"), built as a project of its own
// against the runtime; the package tests keep it the same as the README's.
#include "rings.h"  // the whole runtime
class mySketch : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    void keyPressed(int key) override;
    ofTrueTypeFont font;  // a member, so that mysketch-live keeps it loaded across reloads
};
