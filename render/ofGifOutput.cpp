// The GIF format: one palette made from the whole clip, looping for ever.
// Touches nothing itself.
#include "render/ofVideoOutput.h"

namespace {

class GifOutput : public ofVideoOutput {
public:
    std::vector<std::string> extensions() const override { return {".gif"}; }
    std::vector<std::string> encoderArguments() const override {
        return {"-filter_complex",
                "[0:v]split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse",
                "-loop",
                "0",
                "-f",
                "gif"};
    }
};

}  // namespace

std::unique_ptr<ofVideoOutput> ofMakeGifOutput() {
    return std::unique_ptr<ofVideoOutput>(new GifOutput());
}
