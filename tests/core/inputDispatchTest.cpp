// Input dispatch: each GLUT input callback reaches the application and then
// its core event, mouse input waits for the first frame, Escape ends the run.

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <Poco/Delegate.h>

#include <iostream>
#include <map>
#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "events/ofEvents.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"

namespace {

// Drives the window's input callbacks as GLUT would, with a recording app
// and recording listeners on every core event.
class InputDispatch : public testing::Test {
protected:
    // The app pointer, frame count, button and call log are shared beyond the fixture, so they are
    // set afresh for each test. A frame count of 0 would make the mouse callbacks drop their
    // input.
    void SetUp() override {
        callLog::clear();
        ofAppPtr = &app;
        nFrameCount = 1;  // past the first frame
        buttonInUse = 0;
    }
    // The app is a member of the fixture, so the shared pointer is cleared before it is destroyed.
    // The check on senders here covers the events that the fixture's listeners received during the
    // test.
    void TearDown() override {
        ofAppPtr = nullptr;
        EXPECT_FALSE(listeners.sawNonNullSender);
    }

    RecordingApp app;
    RecordingListeners listeners;
};

using W = ofAppGlutWindow;

}  // namespace

// Special keys are reported 256 higher than their GLUT code, which keeps them apart from
// characters: left arrow is 100 + 256 = 356 and F1 is 1 + 256 = 257. The character 255 stays below
// that range and passes unchanged. The pointer position given with a key does not reach the log.
TEST_F(InputDispatch, KeysReachAppThenEvent) {
    W::keyboard_cb('a', 5, 6);
    W::keyboard_up_cb('a', 5, 6);
    W::special_key_cb(GLUT_KEY_LEFT, 0, 0);
    W::special_key_up_cb(GLUT_KEY_LEFT, 0, 0);
    W::special_key_cb(GLUT_KEY_F1, 0, 0);
    W::keyboard_cb(255, 0, 0);
    EXPECT_EQ(callLog::joined(),
              "app.keyPressed(97) event.keyPressed(97) app.keyReleased(97) event.keyReleased(97) "
              "app.keyPressed(356) event.keyPressed(356) app.keyReleased(356) event.keyReleased(356) "
              "app.keyPressed(257) event.keyPressed(257) app.keyPressed(255) event.keyPressed(255)");
}

// Only the press of Escape ends the run; its release is reported like that of another key.
TEST_F(InputDispatch, ReleasedEscapeDoesNothingMore) {
    W::keyboard_up_cb(27, 0, 0);
    EXPECT_EQ(callLog::joined(), "app.keyReleased(27) event.keyReleased(27)");
}

// Runs in a child process, as the callback does not return, and so builds its own app and
// listeners instead of using the fixture.
TEST(InputDispatchDeathTest, EscapeIsSeenThenExitsWithZero) {
    auto pressEscape = [] {
        ofAppPtr = new RecordingApp;  // no runner here: nothing deletes it
        static RecordingListeners listeners;
        callLog::clear();
        W::keyboard_cb(27, 0, 0);
        callLog::add("returned");  // must never run
    };
    auto dump = [] { std::cerr << callLog::joined(); };
    // The comma operator registers dump before Escape is pressed, so the normal exit runs it and
    // the log lands on stderr, where the pattern is matched. The anchors reject extra entries,
    // such as "returned".
    EXPECT_EXIT((std::atexit(dump), pressEscape()), testing::ExitedWithCode(0),
                "^app.keyPressed\\(27\\) event.keyPressed\\(27\\)$");
}

// The button starts as middle while the events use right, so a dropped press that still stored its
// button would show.
TEST_F(InputDispatch, MouseIsDroppedBeforeFirstFrame) {
    nFrameCount = 0;
    buttonInUse = GLUT_MIDDLE_BUTTON;
    W::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_DOWN, 3, 4);
    W::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_UP, 3, 4);
    W::motion_cb(7, 8);
    W::passive_motion_cb(9, 10);
    EXPECT_EQ(callLog::joined(), "");
    EXPECT_EQ(buttonInUse, GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(app.mouseX, 0);
    EXPECT_EQ(app.mouseY, 0);
}

// GLUT passes no button with a drag, so the callback reports the stored one. It outlives the
// release, which is why the drag still carries 2, the right button. A release calls two app
// methods, with and without arguments, before the event fires.
TEST_F(InputDispatch, PressReleaseAndDragKeepLastButton) {
    W::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_DOWN, 3, 4);
    W::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_UP, 5, 6);
    W::motion_cb(7, 8);
    EXPECT_EQ(callLog::joined(),
              "app.mousePressed(3,4,2) event.mousePressed(3,4,2) "
              "app.mouseReleased(5,6,2) app.mouseReleased() event.mouseReleased(5,6,2) "
              "app.mouseDragged(7,8,2) event.mouseDragged(7,8,2)");
    EXPECT_EQ(buttonInUse, GLUT_RIGHT_BUTTON);
    EXPECT_EQ(app.mouseX, 7);
    EXPECT_EQ(app.mouseY, 8);
}

TEST_F(InputDispatch, UnknownButtonStateOnlyStoresPositionAndButton) {
    // 7 is neither GLUT_DOWN (0) nor GLUT_UP (1), so neither a press nor a release is delivered.
    W::mouse_cb(GLUT_MIDDLE_BUTTON, 7, 30, 40);
    EXPECT_EQ(callLog::joined(), "");
    EXPECT_EQ(buttonInUse, GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(app.mouseX, 30);
    EXPECT_EQ(app.mouseY, 40);
}

TEST_F(InputDispatch, PassiveMotionListenersSeeButtonZero) {
    // Leaves 2 as the stored button, so the 0 seen by the move listeners cannot simply be that
    // stored value.
    W::mouse_cb(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    callLog::clear();
    W::passive_motion_cb(9, 10);
    EXPECT_EQ(callLog::joined(), "app.mouseMoved(9,10) event.mouseMoved(9,10,0)");
    EXPECT_EQ(app.mouseX, 9);
    EXPECT_EQ(app.mouseY, 10);
}

TEST_F(InputDispatch, ResizeRecordsSizeAndRestartsResizeCount) {
    // Any nonzero count would do: it makes the reset to 0 visible.
    nFramesSinceWindowResized = 5;
    // A zero size is recorded and passed on as it is, neither skipped nor raised to 1.
    W::resize_cb(0, 0);
    EXPECT_EQ(callLog::joined(), "app.windowResized(0,0) event.windowResized(0,0)");
    EXPECT_EQ(windowW, 0);
    EXPECT_EQ(windowH, 0);
    EXPECT_EQ(nFramesSinceWindowResized, 0);
    W::resize_cb(800, 600);
    EXPECT_EQ(windowW, 800);
    EXPECT_EQ(windowH, 600);
}

// A null app pointer skips the app's half of the dispatch only; the log holds the event entries
// alone, in the order of the calls.
TEST_F(InputDispatch, WithoutAppEventsStillFire) {
    ofAppPtr = nullptr;
    W::keyboard_cb('q', 0, 0);
    W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 2);
    W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, 1, 2);
    W::resize_cb(10, 20);
    EXPECT_EQ(callLog::joined(),
              "event.keyPressed(113) event.mousePressed(1,2,0) event.mouseReleased(1,2,0) "
              "event.windowResized(10,20)");
}

namespace {

// Listeners that keep the address of the record each event hands them.
struct RecordAddresses {
    // One handler serves the four mouse events and another both key events, so the last address is
    // caught whichever event a callback fires.
    RecordAddresses() {
        ofEvents.windowResized += Poco::delegate(this, &RecordAddresses::onResize);
        ofEvents.keyPressed += Poco::delegate(this, &RecordAddresses::onKey);
        ofEvents.keyReleased += Poco::delegate(this, &RecordAddresses::onKey);
        ofEvents.mouseMoved += Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mouseDragged += Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mousePressed += Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mouseReleased += Poco::delegate(this, &RecordAddresses::onMouse);
    }
    // The delegates hold a plain pointer to this object and ofEvents outlives it, so each one
    // added must be removed here. Poco finds the entry by comparing object and method, which lets
    // a newly made delegate remove the earlier one. An event added to the constructor needs its
    // counterpart here.
    ~RecordAddresses() {  // NOLINT(bugprone-exception-escape): only if Poco's mutex fails
        ofEvents.windowResized -= Poco::delegate(this, &RecordAddresses::onResize);
        ofEvents.keyPressed -= Poco::delegate(this, &RecordAddresses::onKey);
        ofEvents.keyReleased -= Poco::delegate(this, &RecordAddresses::onKey);
        ofEvents.mouseMoved -= Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mouseDragged -= Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mousePressed -= Poco::delegate(this, &RecordAddresses::onMouse);
        ofEvents.mouseReleased -= Poco::delegate(this, &RecordAddresses::onMouse);
    }
    // Only the address is kept, for comparison; the record is not read through it later.
    void onResize(const void*, ofResizeEventArgs& a) { last = &a; }
    void onKey(const void*, ofKeyEventArgs& a) { last = &a; }
    void onMouse(const void*, ofMouseEventArgs& a) { last = &a; }

    // Null means that no event has arrived since the last reset.
    const void* last = nullptr;
};

}  // namespace

TEST_F(InputDispatch, EachCallbackReusesARecordOfItsOwn) {
    RecordAddresses seen;
    // The mouse entry must stay last: the check after the loop takes the address left in seen.last
    // as that of a press.
    const struct {
        const char* name;
        void (*deliver)();
    } callbacks[] = {
        {"resize", [] { W::resize_cb(10, 20); }},
        {"keyboard", [] { W::keyboard_cb('a', 0, 0); }},
        {"keyboard_up", [] { W::keyboard_up_cb('a', 0, 0); }},
        {"special_key", [] { W::special_key_cb(GLUT_KEY_LEFT, 0, 0); }},
        {"special_key_up", [] { W::special_key_up_cb(GLUT_KEY_LEFT, 0, 0); }},
        {"passive_motion", [] { W::passive_motion_cb(1, 2); }},
        {"motion", [] { W::motion_cb(1, 2); }},
        {"mouse", [] { W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 1, 2); }},
    };
    // Maps a record's address to the callback that first used it.
    std::map<const void*, std::string> owner;
    for (const auto& c : callbacks) {
        // Reset so that a callback firing no event is caught by the assertion, not hidden by the
        // previous callback's address.
        seen.last = nullptr;
        c.deliver();
        const void* first = seen.last;
        ASSERT_NE(first, nullptr) << c.name;
        c.deliver();
        // The same address twice means the record is kept between calls, not built anew for each
        // one.
        EXPECT_EQ(seen.last, first) << c.name << " changed its record between calls";
        // emplace does not overwrite: if the address is already known, fresh is false and it
        // points to the earlier owner, which the message names.
        const auto [it, fresh] = owner.emplace(first, c.name);
        EXPECT_TRUE(fresh) << c.name << " shares its record with " << it->second;
    }
    // Presses and releases share the mouse callback's one record.
    const void* pressRecord = seen.last;
    W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_UP, 1, 2);
    EXPECT_EQ(seen.last, pressRecord);
}
