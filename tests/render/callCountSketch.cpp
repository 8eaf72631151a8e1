// A sketch whose state moves in update: it logs every setup, update and draw
// call (and the size it sees) to the file named by $CALL_LOG, draws a bar as
// long as its update count, and calls exit(0) after draw number
// $EXIT_AT_DRAW; with $CALL_PRINT set it also prints a line on stdout and
// one on stderr at every draw, as a chatty sketch does; $SETUP_SLEEP_MS makes
// its setup take that long. Built as a window program and as a render program, so that
// both windows' call orders can be compared. Writes only $CALL_LOG.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofShapes.h"

namespace {

void logCall(const char* what) {
    const char* path = std::getenv("CALL_LOG");
    if (path == nullptr) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[96];
    const int n = std::snprintf(line, sizeof(line), "%ld %s\n", static_cast<long>(getpid()), what);
    (void)!write(fd, line, static_cast<std::size_t>(n));
    close(fd);
}

class countingApp : public ofBaseApp {
public:
    void setup() override {
        char size[48];
        std::snprintf(size, sizeof(size), "setup %dx%d", ofGetWidth(), ofGetHeight());
        logCall(size);
        const char* at = std::getenv("EXIT_AT_DRAW");
        exitAt = at != nullptr ? std::atoi(at) : 0;
        const char* sleep = std::getenv("SETUP_SLEEP_MS");
        if (sleep != nullptr) usleep(static_cast<useconds_t>(std::atoi(sleep)) * 1000);
    }
    void update() override {
        updates++;
        logCall("update");
    }
    void draw() override {
        logCall("draw");
        ofBackground(0, 0, 0);
        ofSetColor(255, 255, 255);
        ofFill();
        ofRect(0, 0, static_cast<float>(updates), 10);
        draws++;
        if (std::getenv("CALL_PRINT") != nullptr) {
            std::printf("sketch: draw %d on stdout\n", draws);
            std::fflush(stdout);
            std::fprintf(stderr, "sketch: draw %d on stderr\n", draws);
        }
        if (draws == exitAt) std::exit(0);
    }

private:
    int updates = 0;
    int draws = 0;
    int exitAt = 0;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 320, 200, OF_WINDOW);
    ofRunApp(new countingApp());
    return 0;
}
