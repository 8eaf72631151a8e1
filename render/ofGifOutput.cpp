// The GIF format: a palette of its own for each frame, looping for ever, at
// most OF_GIF_MAX_FPS. Touches nothing itself.
#include "render/ofVideoOutput.h"

namespace {

class GifOutput : public ofVideoOutput {
public:
    std::vector<std::string> extensions() const override { return {".gif"}; }
    std::vector<std::string> encoderArguments() const override {
        return {"-filter_complex",
                // One palette for the clip would keep every frame in ffmpeg
                // until the last has been seen; a palette per frame keeps one
                // or two.
                "[0:v]split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1", "-loop", "0", "-f",
                "gif"};
    }
    ofVideoContainer container() const override { return OF_VIDEO_CONTAINER_GIF; }
    bool acceptsRate(long long fpsNum, long long fpsDen, const std::string& fpsText, std::string* why) const override {
        if (fpsNum > OF_GIF_MAX_FPS * fpsDen) {
            *why = "--fps '" + fpsText + "' is above " + std::to_string(OF_GIF_MAX_FPS) +
                   ", the most a .gif plays (its frame delays are whole hundredths of a second)";
            return false;
        }
        // A GIF's delay field holds at most 65535 hundredths.
        if (100 * fpsDen > 65535 * fpsNum) {
            *why = "--fps '" + fpsText + "' is too slow for a .gif: a frame lasts at most 655.35 s";
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<ofVideoOutput> ofMakeGifOutput() {
    return std::unique_ptr<ofVideoOutput>(new GifOutput());
}
