// Key names: each special key that freeglut reports reaches the application
// as its named constant, and so do the named ordinary keys.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppGlutWindowState.h"
#include "events/ofKeys.h"
#include "tests/support/callLog.h"
#include "tests/support/recordingApp.h"

// Calls the window's static key callbacks directly and reads what the application was told from a
// shared text log. Each test points the global ofAppPtr at a local RecordingApp, clears the log
// before every case and compares the joined log with the handler calls expected. The pointer goes
// back to null at the end, because the app dies with its test while the global lives on.
TEST(Keys, SpecialKeysArriveAsTheirNames) {
    struct Case {
        int glutKey;
        int ofKey;
    };
    const Case cases[] = {
        {GLUT_KEY_F1, OF_KEY_F1},
        {GLUT_KEY_F2, OF_KEY_F2},
        {GLUT_KEY_F3, OF_KEY_F3},
        {GLUT_KEY_F4, OF_KEY_F4},
        {GLUT_KEY_F5, OF_KEY_F5},
        {GLUT_KEY_F6, OF_KEY_F6},
        {GLUT_KEY_F7, OF_KEY_F7},
        {GLUT_KEY_F8, OF_KEY_F8},
        {GLUT_KEY_F9, OF_KEY_F9},
        {GLUT_KEY_F10, OF_KEY_F10},
        {GLUT_KEY_F11, OF_KEY_F11},
        {GLUT_KEY_F12, OF_KEY_F12},
        {GLUT_KEY_LEFT, OF_KEY_LEFT},
        {GLUT_KEY_UP, OF_KEY_UP},
        {GLUT_KEY_RIGHT, OF_KEY_RIGHT},
        {GLUT_KEY_DOWN, OF_KEY_DOWN},
        {GLUT_KEY_PAGE_UP, OF_KEY_PAGE_UP},
        {GLUT_KEY_PAGE_DOWN, OF_KEY_PAGE_DOWN},
        {GLUT_KEY_HOME, OF_KEY_HOME},
        {GLUT_KEY_END, OF_KEY_END},
        {GLUT_KEY_INSERT, OF_KEY_INSERT},
        {GLUT_KEY_NUM_LOCK, OF_KEY_NUM_LOCK},
        {GLUT_KEY_BEGIN, OF_KEY_BEGIN},
        {GLUT_KEY_DELETE, OF_KEY_DELETE},
        {GLUT_KEY_SHIFT_L, OF_KEY_LEFT_SHIFT},
        {GLUT_KEY_SHIFT_R, OF_KEY_RIGHT_SHIFT},
        {GLUT_KEY_CTRL_L, OF_KEY_LEFT_CONTROL},
        {GLUT_KEY_CTRL_R, OF_KEY_RIGHT_CONTROL},
        {GLUT_KEY_ALT_L, OF_KEY_LEFT_ALT},
        {GLUT_KEY_ALT_R, OF_KEY_RIGHT_ALT},
        {GLUT_KEY_SUPER_L, OF_KEY_LEFT_SUPER},
        {GLUT_KEY_SUPER_R, OF_KEY_RIGHT_SUPER},
    };
    RecordingApp app;
    ofAppPtr = &app;
    for (const Case& c : cases) {
        // The log gathers calls until it is cleared, so without this a case would also hold the
        // calls of the cases before it.
        callLog::clear();
        ofAppGlutWindow::special_key_cb(c.glutKey, 0, 0);
        // Press and release are sent as a pair, so a key translated differently on the way up
        // shows as two different numbers.
        ofAppGlutWindow::special_key_up_cb(c.glutKey, 0, 0);
        // GLUT_KEY_LEFT is 100 and special keys arrive shifted up by 256, so the left arrow must
        // log app.keyPressed(356) app.keyReleased(356).
        const std::string k = std::to_string(c.ofKey);
        std::string expected = "app.keyPressed(";
        expected += k;
        expected += ") app.keyReleased(";
        expected += k;
        expected += ")";
        EXPECT_EQ(callLog::joined(), expected) << c.glutKey;
    }
    ofAppPtr = nullptr;
}

TEST(Keys, OrdinaryNamedKeysAreTheirCharacters) {
    struct Case {
        unsigned char ch;
        int ofKey;
    };
    // Ordinary keys are not shifted: '\t' is 9 and must arrive as 9.
    const Case cases[] = {{'\b', OF_KEY_BACKSPACE}, {'\t', OF_KEY_TAB}, {'\r', OF_KEY_RETURN}, {127, OF_KEY_DEL}};
    RecordingApp app;
    ofAppPtr = &app;
    for (const Case& c : cases) {
        callLog::clear();
        ofAppGlutWindow::keyboard_up_cb(c.ch, 0, 0);
        EXPECT_EQ(callLog::joined(), "app.keyReleased(" + std::to_string(c.ofKey) + ")");
    }
    ofAppPtr = nullptr;
    // Escape ends the program on its press (tested with the input dispatch).
    EXPECT_EQ(OF_KEY_ESC, 27);
}
