// Bitmap text: the public calls, drawn by the current renderer.
#include "graphics/ofBitmapFont.h"

#include "graphics/ofBaseRenderer.h"
#include "graphics/ofCurrentRenderer.h"

void ofDrawBitmapString(const char* text, float x, float y) {
    if (text == nullptr || *text == '\0') return;
    ofGetCurrentRenderer().drawBitmapString(text, x, y);
}

void ofDrawBitmapString(const std::string& text, float x, float y) {
    ofDrawBitmapString(text.c_str(), x, y);
}
