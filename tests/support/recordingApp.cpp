// An application and core-event listeners that log every callback they get.

#include "tests/support/recordingApp.h"

#include <Poco/Delegate.h>

#include "tests/support/callLog.h"

namespace {
// Joins the numbers with commas and no spaces, so 3 and 4 give "(3,4)". An entry thus stays one
// word when callLog::joined() separates entries with spaces.
std::string args(int a, int b) {
    return "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}
// The form for a position and a button: 3, 4 and 2 give "(3,4,2)".
std::string args(int a, int b, int c) {
    return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}
// Scroll amounts as whole notches: "(5,6,0,-1)".
std::string scrollArgs(int x, int y, float sx, float sy) {
    // The casts cut toward zero, so a scroll of 0.5 is logged as 0 and one of -1.5 as -1; a test
    // of fractional scrolling can't tell these from whole amounts.
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(static_cast<int>(sx)) + "," +
           std::to_string(static_cast<int>(sy)) + ")";
}
}  // namespace

// Logging the destruction lets a test check when the app is deleted relative to the other entries.
// This works even during program exit, because the log's storage is never destroyed.
RecordingApp::~RecordingApp() {
    callLog::add("app.~");
}
void RecordingApp::setup() {
    callLog::add("app.setup");
}
void RecordingApp::update() {
    callLog::add("app.update");
}
void RecordingApp::draw() {
    callLog::add("app.draw");
}
void RecordingApp::exit() {
    callLog::add("app.exit");
}
void RecordingApp::windowResized(int w, int h) {
    callLog::add("app.windowResized" + args(w, h));
}
// The key is logged as a decimal number, not a character: 'a' gives "app.keyPressed(97)".
void RecordingApp::keyPressed(int key) {
    callLog::add("app.keyPressed(" + std::to_string(key) + ")");
}
void RecordingApp::keyReleased(int key) {
    callLog::add("app.keyReleased(" + std::to_string(key) + ")");
}
void RecordingApp::mouseMoved(int x, int y) {
    callLog::add("app.mouseMoved" + args(x, y));
}
void RecordingApp::mouseDragged(int x, int y, int b) {
    callLog::add("app.mouseDragged" + args(x, y, b));
}
void RecordingApp::mousePressed(int x, int y, int b) {
    callLog::add("app.mousePressed" + args(x, y, b));
}
// The empty parentheses keep this overload apart in the log from the one with position and button.
// Neither calls the other, so the log shows exactly which of them ran, and in what order.
void RecordingApp::mouseReleased() {
    callLog::add("app.mouseReleased()");
}
void RecordingApp::mouseReleased(int x, int y, int b) {
    callLog::add("app.mouseReleased" + args(x, y, b));
}
void RecordingApp::mouseScrolled(int x, int y, float sx, float sy) {
    callLog::add("app.mouseScrolled" + scrollArgs(x, y, sx, sy));
}

// Each delegate holds a plain pointer to this object, so the object must stay at its address while
// registered. A copy would not be registered itself, since its address differs.
RecordingListeners::RecordingListeners() {
    ofEvents.setup += Poco::delegate(this, &RecordingListeners::onSetup);
    ofEvents.update += Poco::delegate(this, &RecordingListeners::onUpdate);
    ofEvents.draw += Poco::delegate(this, &RecordingListeners::onDraw);
    ofEvents.exit += Poco::delegate(this, &RecordingListeners::onExit);
    ofEvents.windowResized += Poco::delegate(this, &RecordingListeners::onResized);
    ofEvents.keyPressed += Poco::delegate(this, &RecordingListeners::onKeyPressed);
    ofEvents.keyReleased += Poco::delegate(this, &RecordingListeners::onKeyReleased);
    ofEvents.mouseMoved += Poco::delegate(this, &RecordingListeners::onMouseMoved);
    ofEvents.mouseDragged += Poco::delegate(this, &RecordingListeners::onMouseDragged);
    ofEvents.mousePressed += Poco::delegate(this, &RecordingListeners::onMousePressed);
    ofEvents.mouseReleased += Poco::delegate(this, &RecordingListeners::onMouseReleased);
    ofEvents.mouseScrolled += Poco::delegate(this, &RecordingListeners::onMouseScrolled);
}

// Poco finds the delegate to remove by comparing object and method, so a freshly built one matches
// the one added in the constructor. Both lists must stay in step: a listener left registered here
// would be called on a destroyed object.
RecordingListeners::~RecordingListeners() {  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
    ofEvents.setup -= Poco::delegate(this, &RecordingListeners::onSetup);
    ofEvents.update -= Poco::delegate(this, &RecordingListeners::onUpdate);
    ofEvents.draw -= Poco::delegate(this, &RecordingListeners::onDraw);
    ofEvents.exit -= Poco::delegate(this, &RecordingListeners::onExit);
    ofEvents.windowResized -= Poco::delegate(this, &RecordingListeners::onResized);
    ofEvents.keyPressed -= Poco::delegate(this, &RecordingListeners::onKeyPressed);
    ofEvents.keyReleased -= Poco::delegate(this, &RecordingListeners::onKeyReleased);
    ofEvents.mouseMoved -= Poco::delegate(this, &RecordingListeners::onMouseMoved);
    ofEvents.mouseDragged -= Poco::delegate(this, &RecordingListeners::onMouseDragged);
    ofEvents.mousePressed -= Poco::delegate(this, &RecordingListeners::onMousePressed);
    ofEvents.mouseReleased -= Poco::delegate(this, &RecordingListeners::onMouseReleased);
    ofEvents.mouseScrolled -= Poco::delegate(this, &RecordingListeners::onMouseScrolled);
}

// Every handler goes through here. The flag is sticky: one non-null sender sets it and nothing
// here clears it, so a test can check it once after a whole run. The sender itself is not written
// to the log.
void RecordingListeners::note(const void* sender, const std::string& entry) {
    if (sender != nullptr) sawNonNullSender = true;
    callLog::add(entry);
}

// The event arguments carry nothing that is logged here, so the entry is the bare name, without
// parentheses.
void RecordingListeners::onSetup(const void* s, ofEventArgs&) {
    note(s, "event.setup");
}
void RecordingListeners::onUpdate(const void* s, ofEventArgs&) {
    note(s, "event.update");
}
void RecordingListeners::onDraw(const void* s, ofEventArgs&) {
    note(s, "event.draw");
}
void RecordingListeners::onExit(const void* s, ofEventArgs&) {
    note(s, "event.exit");
}
// Uses the same helper as RecordingApp::windowResized, so both entries for one resize differ just
// in their prefix, as in "app.windowResized(640,480)" and "event.windowResized(640,480)".
void RecordingListeners::onResized(const void* s, ofResizeEventArgs& a) {
    note(s, "event.windowResized" + args(a.width, a.height));
}
void RecordingListeners::onKeyPressed(const void* s, ofKeyEventArgs& a) {
    note(s, "event.keyPressed(" + std::to_string(a.key) + ")");
}
void RecordingListeners::onKeyReleased(const void* s, ofKeyEventArgs& a) {
    note(s, "event.keyReleased(" + std::to_string(a.key) + ")");
}
// Logs the button as well, giving three numbers where RecordingApp::mouseMoved gives two; expected
// logs must allow for the difference.
void RecordingListeners::onMouseMoved(const void* s, ofMouseEventArgs& a) {
    note(s, "event.mouseMoved" + args(a.x, a.y, a.button));
}
void RecordingListeners::onMouseDragged(const void* s, ofMouseEventArgs& a) {
    note(s, "event.mouseDragged" + args(a.x, a.y, a.button));
}
void RecordingListeners::onMousePressed(const void* s, ofMouseEventArgs& a) {
    note(s, "event.mousePressed" + args(a.x, a.y, a.button));
}
void RecordingListeners::onMouseReleased(const void* s, ofMouseEventArgs& a) {
    note(s, "event.mouseReleased" + args(a.x, a.y, a.button));
}
// Scroll amounts are cut to whole numbers as in the app's entry, so 0.5 shows as 0 here too.
void RecordingListeners::onMouseScrolled(const void* s, ofMouseScrollEventArgs& a) {
    note(s, "event.mouseScrolled" + scrollArgs(a.x, a.y, a.scrollX, a.scrollY));
}
