// A sketch whose state moves in update: it logs every setup, update and draw
// call (and the size it sees) to the file named by $CALL_LOG, draws a bar as
// long as its update count, and calls exit(0) after draw number
// $EXIT_AT_DRAW; with $CALL_PRINT set it also prints a line on stdout and
// one on stderr at every draw, as a chatty sketch does; $SETUP_SLEEP_MS makes
// its setup take that long. Slow frames for interrupts: $DRAW_SLEEP_MS
// sleeps in every draw, $DRAW_POLYGON fills a self-crossing polygon of that
// many vertices (GLU's tessellator), $DRAW_CIRCLES draws that many circles,
// each its own colour (a large vector file). Built as a window program and as a render program, so that
// both windows' call orders can be compared. Writes only $CALL_LOG.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ofAppGlutWindow.h"
#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofPolygon.h"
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
        drawSleepMs = number("DRAW_SLEEP_MS");
        polygonVertices = number("DRAW_POLYGON");
        circles = number("DRAW_CIRCLES");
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
        slowParts();
        if (std::getenv("CALL_PRINT") != nullptr) {
            std::printf("sketch: draw %d on stdout\n", draws);
            std::fflush(stdout);
            std::fprintf(stderr, "sketch: draw %d on stderr\n", draws);
        }
        if (draws == exitAt) std::exit(0);
    }

private:
    static int number(const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::atoi(v) : 0;
    }

    void slowParts() const {
        // A sleep that signals do not cut short: the frame takes this long.
        for (int ms = 0; ms < drawSleepMs; ms += 10) usleep(10000);
        if (polygonVertices > 0) {
            ofBeginShape();
            for (int i = 0; i < polygonVertices; i++) {
                // A star that crosses itself at every point.
                const float a = 6.2831853f * static_cast<float>(i) * 0.38196601f;
                const float r = i % 2 == 0 ? 90.0f : 30.0f;
                ofVertex(160.0f + r * std::cos(a), 100.0f + r * std::sin(a));
            }
            ofEndShape(true);
        }
        for (int i = 0; i < circles; i++) {
            ofSetColor(i % 256, (i / 256) % 256, (i / 65536) % 256);
            ofCircle(static_cast<float>(i % 320), static_cast<float>((i / 320) % 200), 3.0f);
        }
    }

    int drawSleepMs = 0;
    int polygonVertices = 0;
    int circles = 0;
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
