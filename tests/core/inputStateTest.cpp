// The input state sketches read (ofGetMouseX, ofGetPreviousMouseX,
// ofGetMousePressed, ofGetKeyPressed), driven through the GLUT window's input
// callbacks and the update step as GLUT calls them.

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "app/ofBaseApp.h"
#include "app/ofFrameCycle.h"
#include "app/ofInputState.h"
#include "events/ofKeys.h"

namespace {

using W = ofAppGlutWindow;

// Notes what the state says from inside the application's own handlers: it
// must already hold the input being handled.
class ProbeApp : public ofBaseApp {
public:
    void update() override { seen.push_back("update prev=" + pos(ofGetPreviousMouseX(), ofGetPreviousMouseY())); }
    void keyPressed(int key) override { note("keyPressed", ofGetKeyPressed(key)); }
    void keyReleased(int key) override { note("keyReleased", ofGetKeyPressed(key)); }
    void mouseMoved(int x, int y) override { note("mouseMoved", ofGetMouseX() == x && ofGetMouseY() == y); }
    void mousePressed(int x, int y, int button) override {
        note("mousePressed", ofGetMousePressed(button) && ofGetMouseX() == x && ofGetMouseY() == y);
    }
    void mouseReleased(int x, int y, int button) override {
        (void)x;
        (void)y;
        note("mouseReleased", ofGetMousePressed(button));
    }

    std::vector<std::string> seen;

private:
    static std::string pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void note(const char* what, bool value) { seen.push_back(std::string(what) + (value ? " true" : " false")); }
};

class InputState : public testing::Test {
protected:
    void SetUp() override {
        // The state is the process's: start each test with nothing held.
        for (int b = 0; b < 16; b++) ofRecordMouseButton(b, false);
        for (int k = 0; k < 512; k++) ofRecordKey(k, false);
        ofRecordMousePosition(0, 0);
        ofRecordFrameStart();
        ofAppPtr = &app;
        nFrameCount = 1;  // past the first frame
    }
    void TearDown() override { ofAppPtr = nullptr; }

    ProbeApp app;
};

}  // namespace

TEST_F(InputState, MouseFollowsEveryCallbackAndPreviousIsTheFrameStart) {
    W::passive_motion_cb(10, 20);
    EXPECT_EQ(ofGetMouseX(), 10);
    EXPECT_EQ(ofGetMouseY(), 20);
    EXPECT_EQ(ofGetPreviousMouseX(), 0);

    // GLUT's order: update (idle), then the input of this frame, then draw.
    ofRunUpdateStep(&app);
    W::passive_motion_cb(13, 24);
    W::motion_cb(15, 29);
    // What draw sees: this frame's moves since the frame began.
    EXPECT_EQ(ofGetMouseX(), 15);
    EXPECT_EQ(ofGetMouseY(), 29);
    EXPECT_EQ(ofGetPreviousMouseX(), 10);
    EXPECT_EQ(ofGetPreviousMouseY(), 20);

    W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 40, 50);
    EXPECT_EQ(ofGetMouseX(), 40);
    W::mouse_cb(GLUT_LEFT_BUTTON, 7, 41, 51);  // an unknown state still moves it, as it does mouseX
    EXPECT_EQ(ofGetMouseX(), 41);
    EXPECT_EQ(ofGetMouseY(), 51);
    EXPECT_EQ(ofGetPreviousMouseX(), 10);

    ofRunUpdateStep(&app);
    EXPECT_EQ(ofGetPreviousMouseX(), 41);
    EXPECT_EQ(ofGetPreviousMouseY(), 51);
    // The application's update sees the new frame's start already.
    std::vector<std::string> updates;
    for (const std::string& line : app.seen) {
        if (line.rfind("update", 0) == 0) updates.push_back(line);
    }
    const std::vector<std::string> want = {"update prev=10,20", "update prev=41,51"};
    EXPECT_EQ(updates, want);

    // Without an application the state is kept all the same.
    ofAppPtr = nullptr;
    W::passive_motion_cb(5, 6);
    EXPECT_EQ(ofGetMouseX(), 5);
    EXPECT_EQ(ofGetMouseY(), 6);
}

TEST_F(InputState, MouseBeforeTheFirstFrameIsDropped) {
    nFrameCount = 0;
    W::passive_motion_cb(10, 20);
    W::mouse_cb(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 40);
    EXPECT_EQ(ofGetMouseX(), 0);
    EXPECT_EQ(ofGetMouseY(), 0);
    EXPECT_FALSE(ofGetMousePressed());
}

TEST_F(InputState, ButtonsHeldBetweenPressAndRelease) {
    // Each step: a GLUT button and state, then which of left, middle, right
    // and any are held.
    struct Step {
        int button, state;
        bool left, middle, right, any;
    };
    const Step steps[] = {
        {GLUT_LEFT_BUTTON, GLUT_DOWN, true, false, false, true},
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, true, false, true, true},
        {GLUT_LEFT_BUTTON, GLUT_UP, false, false, true, true},
        {GLUT_LEFT_BUTTON, GLUT_UP, false, false, true, true},  // a second release changes nothing
        {GLUT_MIDDLE_BUTTON, 7, false, false, true, true},      // nor does an unknown state
        {GLUT_RIGHT_BUTTON, GLUT_DOWN, false, false, true, true},
        {GLUT_RIGHT_BUTTON, GLUT_UP, false, false, false, false},
        {3, GLUT_DOWN, false, false, false, true},  // a wheel click
        {3, GLUT_UP, false, false, false, false},
        {99, GLUT_DOWN, false, false, false, false},  // beyond the table: never held
        {-3, GLUT_DOWN, false, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        W::mouse_cb(s.button, s.state, 1, 1);
        EXPECT_EQ(ofGetMousePressed(GLUT_LEFT_BUTTON), s.left) << "step " << n;
        EXPECT_EQ(ofGetMousePressed(1), s.middle) << "step " << n;
        EXPECT_EQ(ofGetMousePressed(2), s.right) << "step " << n;
        EXPECT_EQ(ofGetMousePressed(), s.any) << "step " << n;
        n++;
    }
    EXPECT_FALSE(ofGetMousePressed(99));
    EXPECT_FALSE(ofGetMousePressed(-3));
    // The application's handlers already see the button they are told of as held, then released.
    EXPECT_EQ(app.seen[0], "mousePressed true");
    EXPECT_EQ(app.seen[2], "mouseReleased false");
}

TEST_F(InputState, KeysHeldBetweenPressAndRelease) {
    enum Kind {
        Down,
        Up,
        SpecialDown,
        SpecialUp
    };
    // Each case: what GLUT reports, then the keys that must be held after it
    // (every other key of the case must not be).
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, int>> events;
        std::vector<int> held;
    };
    const int shift = GLUT_KEY_SHIFT_L;
    const Case cases[] = {
        {"a pressed", {{Down, 'a'}}, {'a'}},
        {"a pressed and released", {{Down, 'a'}, {Up, 'a'}}, {}},
        {"two keys, one released", {{Down, 'a'}, {Down, 'b'}, {Up, 'a'}}, {'b'}},
        {"key repeat, one release", {{Down, 'x'}, {Down, 'x'}, {Down, 'x'}, {Up, 'x'}}, {}},
        {"release of a key never pressed", {{Up, 'q'}, {Down, 'w'}}, {'w'}},
        {"arrow as OF_KEY_LEFT", {{SpecialDown, GLUT_KEY_LEFT}}, {OF_KEY_LEFT}},
        {"arrow released", {{SpecialDown, GLUT_KEY_LEFT}, {SpecialUp, GLUT_KEY_LEFT}}, {}},
        {"shift held, A typed", {{SpecialDown, shift}, {Down, 'A'}}, {OF_KEY_LEFT_SHIFT, 'A'}},
        {"shift let go first: A comes up as a", {{SpecialDown, shift}, {Down, 'A'}, {SpecialUp, shift}, {Up, 'a'}}, {}},
        {"shift pressed after a: a comes up as A", {{Down, 'a'}, {SpecialDown, shift}, {Up, 'A'}}, {OF_KEY_LEFT_SHIFT}},
        {"ctrl let go first: Ctrl+A (1) comes up as a", {{Down, 1}, {Up, 'a'}}, {}},
        {"ctrl pressed after a: a comes up as 1", {{Down, 'a'}, {Up, 1}}, {}},
        {"a special key's release never releases a letter", {{Down, 'a'}, {SpecialUp, 'a'}}, {'a'}},
        {"the top plain key", {{Down, 255}}, {255}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> all;
        for (const auto& e : c.events) {
            switch (e.first) {
                case Down: W::keyboard_cb(static_cast<unsigned char>(e.second), 0, 0); break;
                case Up: W::keyboard_up_cb(static_cast<unsigned char>(e.second), 0, 0); break;
                case SpecialDown: W::special_key_cb(e.second, 0, 0); break;
                case SpecialUp: W::special_key_up_cb(e.second, 0, 0); break;
            }
            const bool special = e.first == SpecialDown || e.first == SpecialUp;
            all.push_back(special ? e.second + 256 : e.second);
        }
        for (int k : all) {
            bool want = false;
            for (int h : c.held) want = want || h == k;
            EXPECT_EQ(ofGetKeyPressed(k), want) << c.what << ": key " << k;
        }
        EXPECT_EQ(ofGetKeyPressed(), !c.held.empty()) << c.what;
    }
    EXPECT_FALSE(ofGetKeyPressed(512));
    EXPECT_FALSE(ofGetKeyPressed(-7));
}

TEST_F(InputState, HandlersSeeTheKeyTheyAreToldOf) {
    W::keyboard_cb('k', 0, 0);
    W::keyboard_up_cb('k', 0, 0);
    W::special_key_cb(GLUT_KEY_F1, 0, 0);
    W::passive_motion_cb(8, 9);
    const std::vector<std::string> want = {"keyPressed true", "keyReleased false", "keyPressed true",
                                           "mouseMoved true"};
    EXPECT_EQ(app.seen, want);
}
