// The MP4 format: H.264 in yuv420p, which needs an even width and height,
// with the index at the front for streaming. Touches nothing itself.
#include "render/ofVideoOutput.h"

namespace {

class Mp4Output : public ofVideoOutput {
public:
    std::vector<std::string> extensions() const override { return {".mp4"}; }
    std::vector<std::string> encoderArguments() const override {
        return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "18", "-movflags", "+faststart", "-f", "mp4"};
    }
    bool needsEvenSize() const override { return true; }
    ofVideoContainer container() const override { return OF_VIDEO_CONTAINER_MP4; }
};

}  // namespace

std::unique_ptr<ofVideoOutput> ofMakeMp4Output() {
    return std::unique_ptr<ofVideoOutput>(new Mp4Output());
}
