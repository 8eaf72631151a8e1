// A sketch that clicks once a second and flashes white on that frame (30
// frames of $CLICK_FPS, default 30, or every $CLICK_EVERY frames), under a
// quiet tone whose phase only audioRequested keeps. Left: the tone and the
// click written in audioRequested at the start of the block after the
// flash's update; right: the same click from a player started in update.
// For the render's sync tests. Writes its click file in $TMPDIR or /tmp.
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "rings.h"

namespace {

class ClickApp : public ofBaseApp {
public:
    void setup() override {
        const char* every = std::getenv("CLICK_EVERY");
        clickEvery = every != nullptr ? std::atoi(every) : 30;
        const char* rate = std::getenv("CLICK_FPS");
        fps = rate != nullptr ? std::atof(rate) : 30.0;
        // 48 samples at 0.8: a click whose first sample is unmistakable.
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp != nullptr ? tmp : "/tmp") + "/click-" + std::to_string(getpid()) + ".wav";
        std::vector<float> click(48, 0.8f);
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        if (f != nullptr) {
            sf_writef_float(f, click.data(), 48);
            sf_close(f);
        }
        player.loadSound(path);
        unlink(path.c_str());
        player.setPan(1.0f);
        player.setMultiPlay(true);
        ofSoundStreamSetup(2, 0, this, 48000, 256, 4);
    }
    void update() override {
        // The frame's number from the exact clock, so that every job of a
        // split render counts as one run does.
        const long long frame = std::llround(ofGetElapsedTimeMillis() * fps / 1000.0);
        flash = frame % clickEvery == 0;
        if (flash) {
            pending.store(true);
            player.play();
        }
    }
    void draw() override {
        ofSetColor(flash ? 255 : 0, flash ? 255 : 0, flash ? 255 : 0);
        ofRect(0, 0, 64, 48);
    }
    void audioRequested(float* out, int bufferSize, int nChannels) override {
        const bool click = pending.exchange(false);
        for (int i = 0; i < bufferSize; i++) {
            phase += 2.0 * M_PI * 110.0 / 48000.0;
            if (phase > 2.0 * M_PI) phase -= 2.0 * M_PI;
            float v = static_cast<float>(0.05 * std::sin(phase));
            if (click && i < 48) v = 0.8f;
            out[static_cast<std::ptrdiff_t>(i) * nChannels] = v;
        }
    }

private:
    ofSoundPlayer player;
    std::string path;
    int clickEvery = 30;
    double fps = 30.0;
    bool flash = false;
    std::atomic<bool> pending{false};
    double phase = 0;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 64, 48, OF_WINDOW);
    ofRunApp(new ClickApp());
}
