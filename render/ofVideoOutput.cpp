// The video output: the writer opened with the format's encoder arguments,
// and the list of formats looked up by extension. Touches the output file
// and its encoder through the writer.
#include "render/ofVideoOutput.h"

#include "render/ofRenderJobs.h"

namespace {

using Maker = std::unique_ptr<ofVideoOutput> (*)();
// Every format the command writes; a new one is a file and a line here.
const Maker kFormats[] = {ofMakeMp4Output, ofMakeGifOutput};

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool ofVideoOutput::open(const ofRenderOutputSettings& settings, std::string* error) {
    path = settings.path;
    if (settings.format != OF_PIXELS_RGBA8) {
        if (error) *error = "cannot write " + path + ": the encoder takes 8-bit RGBA frames only";
        return false;
    }
    // An interrupt ends the encoder's writes and waits too, whatever ffmpeg does.
    writer.setInterruptFlag(ofRenderInterruptFlag());
    return writer.open(settings.path, settings.width, settings.height, settings.fpsNumerator, settings.fpsDenominator,
                       encoderArguments(), container(), error);
}

bool ofVideoOutput::writeFrame(int /*index*/, const ofFrameView& frame, std::string* error) {
    return writer.writeFrame(frame.pixels, error);
}

bool ofVideoOutput::finish(std::string* error) {
    return writer.close(error);
}

void ofVideoOutput::abort() {
    writer.abort();
}

std::unique_ptr<ofVideoOutput> ofMakeVideoOutput(const std::string& path) {
    for (Maker make : kFormats) {
        std::unique_ptr<ofVideoOutput> output = make();
        for (const std::string& extension : output->extensions()) {
            if (endsWith(path, extension)) return output;
        }
    }
    return nullptr;
}

std::string ofVideoOutputExtensions() {
    std::vector<std::string> all;
    for (Maker make : kFormats) {
        for (const std::string& extension : make()->extensions()) all.push_back(extension);
    }
    std::string text;
    for (std::size_t i = 0; i < all.size(); i++) {
        if (i > 0) text += i + 1 == all.size() ? " or " : ", ";
        text += all[i];
    }
    return text;
}
