// The GLUT window in the browser build: a sketch's main makes one as on the
// desktop, and it hands the sketch to the page's canvas window
// (app/ofAppEmscriptenWindow.h), which the runner then uses in its place.
// Touches the runner's window override.
#include "app/ofAppEmscriptenWindow.h"
#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"

namespace {
ofAppEmscriptenWindow& page() {
    return ofAppEmscriptenWindow::instance();
}
}  // namespace

// Made before ofSetupOpenGL, so the runner takes the canvas window instead;
// it outlives main, which returns while the page goes on drawing.
ofAppGlutWindow::ofAppGlutWindow() {
    ofSetWindowOverride(&page());
}

void ofAppGlutWindow::setupOpenGL(int w, int h, int screenMode) {
    page().setupOpenGL(w, h, screenMode);
}
void ofAppGlutWindow::initializeWindow() {
    page().initializeWindow();
}
void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* appPtr) {
    page().runAppViaInfiniteLoop(appPtr);
}
void ofAppGlutWindow::hideCursor() {
    page().hideCursor();
}
void ofAppGlutWindow::showCursor() {
    page().showCursor();
}
void ofAppGlutWindow::setWindowPosition(int x, int y) {
    page().setWindowPosition(x, y);
}
void ofAppGlutWindow::setWindowShape(int w, int h) {
    page().setWindowShape(w, h);
}
int ofAppGlutWindow::getFrameNum() {
    return page().getFrameNum();
}
float ofAppGlutWindow::getFrameRate() {
    return page().getFrameRate();
}
double ofAppGlutWindow::getLastFrameTime() {
    return page().getLastFrameTime();
}
ofPoint ofAppGlutWindow::getWindowPosition() {
    return page().getWindowPosition();
}
ofPoint ofAppGlutWindow::getWindowSize() {
    return page().getWindowSize();
}
ofPoint ofAppGlutWindow::getScreenSize() {
    return page().getScreenSize();
}
void ofAppGlutWindow::setFrameRate(float targetRate) {
    page().setFrameRate(targetRate);
}
// NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes the title by value
void ofAppGlutWindow::setWindowTitle(std::string title) {
    page().setWindowTitle(title);
}
int ofAppGlutWindow::getWindowMode() {
    return page().getWindowMode();
}
void ofAppGlutWindow::setFullscreen(bool fullscreen) {
    page().setFullscreen(fullscreen);
}
void ofAppGlutWindow::toggleFullscreen() {
    page().toggleFullscreen();
}
void ofAppGlutWindow::setVerticalSync(bool bSync) {
    page().setVerticalSync(bSync);
}
void ofAppGlutWindow::enableSetupScreen() {
    page().enableSetupScreen();
}
void ofAppGlutWindow::disableSetupScreen() {
    page().disableSetupScreen();
}
